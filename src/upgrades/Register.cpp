/*
 * Enters the upgrade record, enum and components in the type registry under fixed string names.
 */
#include "upgrades/Register.h"

#include "platform/data/Types.h"
#include "upgrades/HeroUpgradeManager.h"
#include "upgrades/MainUpgradePanel.h"
#include "upgrades/ModelTurntable.h"
#include "upgrades/RectViewport.h"
#include "upgrades/TrainUpgradeManager.h"
#include "upgrades/TrainUpgradeableItem.h"
#include "upgrades/UpgradeButton.h"

namespace game {

void RegisterUpgradeTypes() {
  using tl::Types;
  Types::Record<TrainUpgradeManager::UpgradeGroup>("TrainUpgradeManager.UpgradeGroup");
  Types::Enum<UpgradeButton::UpgradeType>(
      "UpgradeButton.UpgradeType",
      {{"Hero", UpgradeButton::UpgradeType::Hero}, {"Train", UpgradeButton::UpgradeType::Train}});
  // The base UpgradeManager has no entry: it is abstract and cannot be created, and its fields
  // reach the registry through AsBase in the Describe of both managers.
  Types::Component<HeroUpgradeManager>("HeroUpgradeManager");
  Types::Component<TrainUpgradeManager>("TrainUpgradeManager");
  Types::Component<TrainUpgradeableItem>("TrainUpgradeableItem");
  Types::Component<MainUpgradePanel>("MainUpgradePanel");
  Types::Component<UpgradeButton>("UpgradeButton");
  Types::Component<ModelTurntable>("ModelTurntable");
  Types::Component<RectViewport>("RectViewport");
}

}  // namespace game
