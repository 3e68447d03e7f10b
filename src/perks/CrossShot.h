#pragma once
// Fires a ring of piercing bullets around the hero on a cooldown, laid out in world directions
// whatever way he faces. Works only while active and the level runs.
#include "perks/Perk.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"

namespace game {

class HeroCrossBullet;

class CrossShot : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<CrossShot>& f);
  void OnStart() override;
  void EveryFrame() override;

  std::string _upgradeSaveKey() const override { return "CrossShotUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override {
    return {&_addDamage, &_substractCooldown, &_addBullet};
  }
  PerkParam* GetUpgradeableParam(int level) override {
    return AlternateParam(level, _addDamage, _substractCooldown);
  }

  tl::Vec3 ShotPosition() const;
  float Cooldown() const { return _cooldown; }

 protected:
  void ApplyPerkGlobalLevel(int level) override {
    SplitGlobalLevel(level, _addDamage, _substractCooldown);
  }

 private:
  void FireRing();

  tl::TemplateOf<HeroCrossBullet> _bullet;
  float _shotHeight = 1.6f;
  float _cooldownTime = 1;
  int _bullets = 2;
  float _damage = 20;
  int _damageEnemies = 3;
  PerkParam _addDamage;
  PerkParam _substractCooldown;
  PerkParam _addBullet;
  float _cooldown = 0;
};

}  // namespace game
