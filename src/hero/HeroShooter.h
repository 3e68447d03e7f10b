#pragma once
// Fires the skin's weapon at the enemy the movement controller faces. Most shots follow at a
// quarter of the cooldown and a few after the full pause, which gives short bursts.
#include "hero/IHeroShooter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace game {

class HeroSkinManager;
class HeroWeapon;

class HeroShooter : public tl::Behaviour, public IHeroShooter {
 public:
  static constexpr float kBurstShare = 0.93f;  // share of shots after a quarter cooldown
  static constexpr float kQuarter = 0.25f;
  static constexpr float kFanAngle = 10;  // degrees between neighbouring bullets

  static void Describe(tl::Fields<HeroShooter>& f);
  void OnCreate() override;
  void EveryFrame() override;
  void Shoot(EnemyBase& enemy) override;

  float Cooldown() const { return _cooldown; }
  // Per bullet, after every shot.
  float BulletDamage() const { return _damage * kQuarter; }

  // After every shot, with the number of bullets fired.
  tl::Event<int> OnShot;

 private:
  HeroWeapon* ActiveWeapon() const;
  void ResetCooldown();

  float _cooldownTime = 1;
  float _damage = 50;
  float _cooldown = 0;
  int _bullets = 1;
  tl::Ref<HeroSkinManager> _skinManager;
};

}  // namespace game
