#pragma once
// More maximum health, in percent of the skin's health: on unlock, on every raise, and for the
// bought levels whenever the perk starts.
#include "perks/Perk.h"

namespace game {

class IncreaseHealth : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<IncreaseHealth>& f);

  void OnStart() override;
  std::string _upgradeSaveKey() const override { return "IncreaseHealthUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override { return {&_parametr}; }
  PerkParam* GetUpgradeableParam(int) override { return &_parametr; }

 protected:
  void ApplyPerkGlobalLevel(int level) override;

 private:
  void AddMaxHealth(float percent) const;

  PerkParam _parametr;
};

}  // namespace game
