/*
 * Ties each railroad component class to the name string the data layer knows it by, then adds the
 * snapshot records.
 */
#include "railroad/Register.h"

#include "platform/data/Types.h"
#include "railroad/EnemyInventory.h"
#include "railroad/EnemyRailsDealer.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"
#include "railroad/RailwaySnapshot.h"

namespace game {

void RegisterRailroadTypes() {
  using tl::Types;
  // The strings stand apart from the C++ names: renaming a class does not change the name it is
  // registered under.
  Types::Component<Rails>("Rails");
  Types::Component<RailsItem>("RailsItem");
  Types::Component<Railroad>("Railroad");
  Types::Component<RailsDropPoint>("RailsDropPoint");
  Types::Component<EnemyRailsDealer>("EnemyRailsDealer");
  Types::Component<EnemyInventory>("EnemyInventory");
  Types::Component<HeroInventory>("HeroInventory");
  RegisterRailwaySnapshotTypes();
}

}  // namespace game
