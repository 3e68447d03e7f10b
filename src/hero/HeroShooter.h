#pragma once
// Fires the skin's weapon at the enemy the movement controller faces. Most shots follow at a
// quarter of the cooldown and a few after the full pause, which gives short bursts. The skin's
// split-bullets perk adds bullets to the fan, damage and a shorter cooldown.
#include "hero/IHeroShooter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace game {

class GrenadeThrow;
class HeroSkin;
class HeroSkinManager;
class HeroWeapon;
class SplashBullets;

class HeroShooter : public tl::Behaviour, public IHeroShooter {
 public:
  enum class State { shoot = 0, grenadeThrow = 1 };

  static constexpr float kFullPauseChance = 0.07f;  // the other shots follow at a quarter
  static constexpr float kQuarter = 0.25f;
  static constexpr float kFanAngle = 10;  // degrees between bullets without the perk
  static constexpr float kAfterThrowCooldown = 0.2f;

  static void Describe(tl::Fields<HeroShooter>& f);
  void OnCreate() override;
  void EveryFrame() override;
  void Shoot(EnemyBase& enemy) override;

  // The grenade throw's animation hooks; the grenade perk throws on its own timer instead.
  void ThrowGrenade() { _state = State::grenadeThrow; }
  void OnGrenadeThrow();
  void OnGrenadeThrowEndAnim();

  float Cooldown() const { return _cooldown; }
  State CurrentState() const { return _state; }
  // What the next shot would fire.
  int Bullets() const;
  float BulletDamage() const;
  float BaseCooldown() const;

  // After every shot, with the number of bullets fired.
  tl::Event<int> OnShot;

 private:
  void SkinManager_OnSkinChange(HeroSkin* skin);
  HeroWeapon* ActiveWeapon() const;
  void ResetCooldown();

  float _cooldownTime = 1;
  float _damage = 50;
  tl::Ref<HeroSkinManager> _skinManager;
  tl::Ref<SplashBullets> _splashBullets;
  tl::Ref<GrenadeThrow> _grenageThrowPerk;
  State _state = State::shoot;
  float _cooldown = 0;
  tl::Connection _skinChange;
};

}  // namespace game
