/*
 * Turns the controller's repeated requests into shots spaced by a cooldown, which Shoot refills
 * and EveryFrame runs down. The perks are looked up again on each skin change, while their
 * bullets, angle and damage are read at the moment of the shot. The weapon is likewise fetched
 * from the active skin for each shot, so a swapped skin fires with its own.
 */
#include "hero/HeroShooter.h"

#include "enemies/EnemyBase.h"
#include "hero/HeroSkin.h"
#include "hero/HeroSkinManager.h"
#include "hero/HeroWeapon.h"
#include "perks/GrenadeThrow.h"
#include "perks/SplashBullets.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace game {

void HeroShooter::Describe(tl::Fields<HeroShooter>& f) {
  f.Field("_cooldownTime", &HeroShooter::_cooldownTime).Field("_damage", &HeroShooter::_damage);
}

void HeroShooter::OnCreate() {
  _skinManager = GetObject().GetComponent<HeroSkinManager>();
  if (!_skinManager) return;
  _skinChange = _skinManager->OnSkinChange.Subscribe(
      this, [this](HeroSkin* skin) { SkinManager_OnSkinChange(skin); });
  // A skin put on before this subscription was announced unheard, so the handler is run once by
  // hand.
  SkinManager_OnSkinChange(_skinManager->ActiveSkin());
}

void HeroShooter::SkinManager_OnSkinChange(HeroSkin* skin) {
  if (!skin) return;
  tl::SceneObject& o = skin->GetObject();
  _splashBullets = o.GetComponentInChildren<SplashBullets>(true);
  _grenageThrowPerk = o.GetComponentInChildren<GrenadeThrow>(true);
}

// The countdown holds while a grenade is being thrown.
void HeroShooter::EveryFrame() {
  if (_state == State::shoot && _cooldown > 0) _cooldown -= tl::Time::DeltaTime();
}

// A request during the cooldown is dropped; the controller asks again every frame.
void HeroShooter::Shoot(EnemyBase& enemy) {
  if (!IsActiveAndEnabled() || _cooldown > 0) return;
  ResetCooldown();
  int bullets = Bullets();
  float angle = _splashBullets ? _splashBullets->Angle() : kFanAngle;
  if (HeroWeapon* weapon = ActiveWeapon())
    weapon->Shoot(enemy.CenterPosition(), bullets, angle, BulletDamage());
  OnShot.Invoke(bullets);
}

int HeroShooter::Bullets() const { return (_splashBullets ? _splashBullets->AddBullets() : 0) + 1; }

float HeroShooter::BulletDamage() const {
  SplashBullets* perk = _splashBullets.Get();
  float multiplier = perk ? perk->DamageMultiplier() : 1;
  // The perk's extra damage is added before its multiplier applies. Without a perk the default 50
  // gives 12.5 for each bullet.
  return multiplier * (_damage + (perk ? perk->AddDamage() : 0)) * kQuarter;
}

float HeroShooter::BaseCooldown() const {
  return _cooldownTime - (_splashBullets ? _splashBullets->SubstractCooldown() : 0);
}

void HeroShooter::ResetCooldown() {
  // With a base of 1 second, about 93 shots in 100 are followed by a wait of 0.25 seconds and the
  // rest by the whole second.
  float share = tl::Random::Value() > kFullPauseChance ? kQuarter : 1.0f;
  _cooldown = BaseCooldown() * share;
}

void HeroShooter::OnGrenadeThrow() {
  if (GrenadeThrow* perk = _grenageThrowPerk.Get()) perk->Throw();
}

void HeroShooter::OnGrenadeThrowEndAnim() {
  _state = State::shoot;
  // Replaces whatever was left of the held countdown, so the wait after a throw doesn't depend on
  // the shot before it.
  _cooldown = kAfterThrowCooldown;
}

HeroWeapon* HeroShooter::ActiveWeapon() const {
  HeroSkin* skin = _skinManager ? _skinManager->ActiveSkin() : nullptr;
  tl::SceneObject* weapon = skin ? skin->Weapon() : nullptr;
  return weapon ? weapon->GetComponent<HeroWeapon>() : nullptr;
}

}  // namespace game
