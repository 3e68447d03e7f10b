/*
 * Gives the pickup components, and the direction enum that Floater uses, their registered names.
 * DropItem is abstract and has no entry of its own; Dollar and XPCrystall describe its fields as
 * those of their base.
 */
#include "pickups/Register.h"

#include "pickups/Dollar.h"
#include "pickups/Floater.h"
#include "pickups/HeroXPMagnet.h"
#include "pickups/LevelMoneySpawn.h"
#include "pickups/MoneySpawner.h"
#include "pickups/Trigger.h"
#include "pickups/XPCrystall.h"
#include "platform/data/Types.h"

namespace game {

void RegisterPickupTypes() {
  tl::Types::Enum<Floater::Direction>(
      "FloaterDirection",
      {{"X", Floater::Direction::X}, {"Y", Floater::Direction::Y}, {"Z", Floater::Direction::Z}});
  tl::Types::Component<Trigger>("Trigger");
  tl::Types::Component<Dollar>("Dollar");
  tl::Types::Component<XPCrystall>("XPCrystall");
  tl::Types::Component<HeroXPMagnet>("HeroXPMagnet");
  tl::Types::Component<Floater>("Floater");
  tl::Types::Component<MoneySpawner>("MoneySpawner");
  tl::Types::Component<LevelMoneySpawn>("LevelMoneySpawn");
}

}  // namespace game
