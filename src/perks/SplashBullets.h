#pragma once
// The perk that feeds the hero's own gun: once picked, more bullets in a fan; its damage and
// cooldown parameters (which bought levels raise) help the gun even before it is picked.
#include "perks/Perk.h"

namespace game {

class SplashBullets : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<SplashBullets>& f);

  std::string _upgradeSaveKey() const override { return "SplashBulletsUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override {
    return {&_addDamage, &_substractCooldown, &_addBullet};
  }
  PerkParam* GetUpgradeableParam(int level) override {
    return AlternateParam(level, _addDamage, _substractCooldown);
  }

  // Degrees between neighbouring bullets.
  float Angle() const { return _angle; }
  // Extra bullets per shot: none until the perk is active.
  int AddBullets() const;
  float AddDamage() const { return _addDamage.TotalValue(); }
  float SubstractCooldown() const { return _substractCooldown.TotalValue(); }
  float DamageMultiplier() const { return _damageMultiplier; }

 protected:
  void ApplyPerkGlobalLevel(int level) override {
    SplitGlobalLevel(level, _addDamage, _substractCooldown);
  }

 private:
  float _angle = 10;
  int _addBullets = 1;
  float _damageMultiplier = 1;
  PerkParam _addDamage;
  PerkParam _substractCooldown;
  PerkParam _addBullet;
};

}  // namespace game
