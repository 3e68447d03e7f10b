#pragma once
// An instant heal of a share of the maximum health on every raise after the unlock. Offered as
// a raise only while the hero is hurt, and always when he is close to death.
#include "perks/Perk.h"

namespace game {

class RestoreHealth : public Perk {
 public:
  // Percent of the maximum health; compared as percentages so 30% of 200 is exactly 60.
  static constexpr float kOfferBelowPercent = 70;
  static constexpr float kRequireBelowPercent = 30;

  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<RestoreHealth>& f);

  void OnStart() override;
  std::string _upgradeSaveKey() const override { return "RestoreHealthUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override { return {&_parameter}; }
  // Bought levels have nothing to raise here.
  PerkParam* GetUpgradeableParam(int) override { return nullptr; }
  bool CanUse() const override;
  bool RequireUse() const override;

 protected:
  void ApplyPerkGlobalLevel(int) override {}

 private:
  bool HealthBelow(float percent) const;

  PerkParam _parameter;
};

}  // namespace game
