#include "hero/HeroShooter.h"

#include "enemies/EnemyBase.h"
#include "hero/HeroSkin.h"
#include "hero/HeroSkinManager.h"
#include "hero/HeroWeapon.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace game {

void HeroShooter::Describe(tl::Fields<HeroShooter>& f) {
  f.Field("_cooldownTime", &HeroShooter::_cooldownTime)
      .Field("_damage", &HeroShooter::_damage)
      .Field("_bullets", &HeroShooter::_bullets);
}

void HeroShooter::OnCreate() { _skinManager = GetObject().GetComponent<HeroSkinManager>(); }

void HeroShooter::EveryFrame() {
  if (_cooldown > 0) _cooldown -= tl::Time::DeltaTime();
}

// A request during the cooldown is dropped; the controller asks again every frame.
void HeroShooter::Shoot(EnemyBase& enemy) {
  if (!IsActiveAndEnabled() || _cooldown > 0) return;
  ResetCooldown();
  if (HeroWeapon* weapon = ActiveWeapon())
    weapon->Shoot(enemy.CenterPosition(), _bullets, kFanAngle, BulletDamage());
  OnShot.Invoke(_bullets);
}

void HeroShooter::ResetCooldown() {
  float quarter = tl::Random::Value() < kBurstShare ? kQuarter : 1.0f;
  _cooldown = _cooldownTime * quarter;
}

HeroWeapon* HeroShooter::ActiveWeapon() const {
  HeroSkin* skin = _skinManager ? _skinManager->ActiveSkin() : nullptr;
  tl::SceneObject* weapon = skin ? skin->Weapon() : nullptr;
  return weapon ? weapon->GetComponent<HeroWeapon>() : nullptr;
}

}  // namespace game
