#pragma once
// A wider XP magnet: by a fixed amount on unlock, by the parameter's value on every raise, and
// by the bought levels once the perk is unlocked.
#include "perks/Perk.h"
#include "platform/core/Ref.h"

namespace game {

class HeroXPMagnet;

class MagnetPerk : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<MagnetPerk>& f);

  void OnStart() override;
  std::string _upgradeSaveKey() const override { return "MagnetPerkUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override { return {&_parametr}; }
  PerkParam* GetUpgradeableParam(int) override { return &_parametr; }

 protected:
  void ApplyPerkGlobalLevel(int level) override;

 private:
  void AddRadius(float value) const;
  float BoughtRadius() const;

  float _activateRadius = 1;
  PerkParam _parametr;
  tl::Ref<HeroXPMagnet> _magnet;
};

}  // namespace game
