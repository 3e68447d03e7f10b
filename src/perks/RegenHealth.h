#pragma once
// Heals the hero every second from its unlock on; raises make the later heals bigger.
#include "perks/Perk.h"
#include "platform/core/Routine.h"

namespace game {

class RegenHealth : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<RegenHealth>& f);

  void OnStart() override;
  std::string _upgradeSaveKey() const override { return "RegenHealthUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override { return {&_parametr}; }
  PerkParam* GetUpgradeableParam(int) override { return &_parametr; }

 protected:
  void ApplyPerkGlobalLevel(int level) override { _parametr.SetUpgradeLevel(level); }

 private:
  // Runs until the perk is destroyed, also after the hero's death; paused with the game.
  tl::Routine HealCycle();

  float _speed = 1;
  PerkParam _parametr;
};

}  // namespace game
