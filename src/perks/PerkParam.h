#pragma once
// One upgradeable parameter of a perk. Bought global levels and in-level picks are levels of
// the same parameter; the in-level ones alone count towards the maximum.
#include <string>

#include "platform/core/Event.h"
#include "platform/data/Types.h"

namespace game {

class PerkParam {
 public:
  static constexpr int kUnlimitedMaxLevel = 999;

  static void Describe(tl::Fields<PerkParam>& f);

  const std::string& Icon() const { return _icon; }
  const std::string& Header() const { return _header; }
  const std::string& Description() const { return _description; }
  const std::string& UpgradeTitle() const { return _upgradeTitle; }
  float Value() const { return _value; }
  float UpgradeBaseValue() const { return _upgradeBaseValue; }
  // +1 when the upgrade display adds, -1 when it subtracts (cooldowns).
  int UpgradeAddValue() const { return _upgradeAddValue ? 1 : -1; }
  int MaxLevel() const { return _maxLevel == 0 ? kUnlimitedMaxLevel : _maxLevel; }
  int UpgradeLevel() const { return _upgradeLevel; }
  int CurrentLevel() const { return _currentLevel; }
  // The levels are summed as integers before the one float multiply.
  float TotalValue() const { return _value * static_cast<float>(_upgradeLevel + _currentLevel); }

  void AddLevel();
  void AddDoubleLevel();
  void SetUpgradeLevel(int level) { _upgradeLevel = level; }

  // A copied parameter (a cloned template) starts with no listeners: they belong to the perk
  // that owns the original.
  struct LevelEvent : tl::Event<> {
    LevelEvent() = default;
    LevelEvent(const LevelEvent&) : tl::Event<>() {}
    LevelEvent& operator=(const LevelEvent&) { return *this; }
  };
  LevelEvent OnLevelAdd;

 private:
  std::string _icon;
  std::string _header = "Perk Name";
  std::string _description = "Description";
  int _maxLevel = 0;
  float _value = 0;
  std::string _upgradeTitle;
  float _upgradeBaseValue = 0;
  bool _upgradeAddValue = true;
  int _upgradeLevel = 0;
  int _currentLevel = 0;
};

}  // namespace game
