#pragma once
// Faster running: on unlock, on every raise, and by the bought levels at every start whether
// the perk is unlocked or not. Speed once given stays for the level.
#include "perks/Perk.h"

namespace game {

class SpeedPerk : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<SpeedPerk>& f);

  void OnStart() override;
  std::string _upgradeSaveKey() const override { return "SpeedPerkUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override { return {&_parametr}; }
  PerkParam* GetUpgradeableParam(int) override { return &_parametr; }

 protected:
  void ApplyPerkGlobalLevel(int level) override;

 private:
  void AddSpeed(float value) const;

  float _activateAddSpeed = 1;
  PerkParam _parametr;
};

}  // namespace game
