#pragma once
// One upgradeable part of the train (its health, a wagon), with its level in the preference
// store under its own key. The train and its wagons read Level() and AddValue() when they start.
#include <string>

#include "perks/Perk.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"

namespace game {

class TrainUpgradeableItem : public tl::Behaviour {
 public:
  using Result = Perk::GlobalUpgradeResult;

  static void Describe(tl::Fields<TrainUpgradeableItem>& f);

  int Level() const;
  float AddValue() const { return _addValue * static_cast<float>(Level()); }
  const std::string& UpgradeSaveKey() const { return _upgradeSaveKey; }
  // Raises the stored level and returns what the result panel shows.
  Result GlobalUpgrade();

 private:
  std::string _upgradeSaveKey = "UpgradeLevel";
  std::string _icon;
  std::string _title;
  std::string _unlockTitle;
  float _baseValue = 0;
  float _addValue = 0;
  bool _firstLevelForUnlock = false;
};

}  // namespace game
