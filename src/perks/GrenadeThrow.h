#pragma once
// Lobs a grenade at the nearest living enemy on a cooldown; with no enemy about it lands a
// throw's length ahead of the hero. Works only while active and the level runs.
#include "perks/Perk.h"
#include "perks/PerkParamDouble.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"

namespace game {

class HeroGrenade;
class HeroShooter;

class GrenadeThrow : public Perk {
 public:
  using Perk::GetUpgradeableParam;

  static void Describe(tl::Fields<GrenadeThrow>& f);
  void OnStart() override;
  void EveryFrame() override;

  std::string _upgradeSaveKey() const override { return "GrenadeThrowUpgradeLevel"; }
  std::vector<PerkParam*> GetParams() override {
    return {&_addDamage, &_substractCooldown, &_radius};
  }
  PerkParam* GetUpgradeableParam(int level) override {
    return AlternateParam(level, _addDamage, _substractCooldown);
  }

  // Sends off the grenade created last; without one it only restarts the cooldown.
  void Throw();
  // Where a grenade thrown now would land.
  tl::Vec3 TargetPoint() const;
  float Cooldown() const { return _cooldown; }

 protected:
  void ApplyPerkGlobalLevel(int level) override {
    SplitGlobalLevel(level, _addDamage, _substractCooldown);
  }

 private:
  static constexpr float kHoldHeight = 1.5f;

  void CreateGrenade();

  tl::TemplateOf<HeroGrenade> _grenade;
  tl::AssetRef<tl::AudioClip> _grenadeRing;
  float _maxThrowRadius = 10;
  float _explodingRadius = 2;
  float _damage = 20;
  float _cooldownTime = 2;
  PerkParam _addDamage;
  PerkParam _substractCooldown;
  PerkParamDouble _radius;
  tl::Ref<HeroShooter> _shooter;
  bool _lockCooldown = false;
  float _cooldown = 0;
  tl::Ref<HeroGrenade> _activeGrenade;
};

}  // namespace game
