/*
 * The cooldown runs down each frame while the perk is active and the game has started, and the
 * frame that finds it spent fires a ring and restarts it. Upgrade values are read at each firing,
 * so a change counts from the next ring on.
 */
#include "perks/CrossShot.h"

#include "hero/HeroSounds.h"
#include "perks/HeroCrossBullet.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"

namespace game {

void CrossShot::Describe(tl::Fields<CrossShot>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_bullet", &CrossShot::_bullet)
      .Field("_shotHeight", &CrossShot::_shotHeight)
      .Field("_cooldownTime", &CrossShot::_cooldownTime)
      .Field("_bullets", &CrossShot::_bullets)
      .Field("_damage", &CrossShot::_damage)
      .Field("_damageEnemies", &CrossShot::_damageEnemies)
      .Field("_addDamage", &CrossShot::_addDamage)
      .Field("_substractCooldown", &CrossShot::_substractCooldown)
      .Field("_addBullet", &CrossShot::_addBullet);
}

void CrossShot::OnStart() {
  if (!StartPerk()) return;
  // The first ring waits the full base time, without the upgrade's reduction.
  _cooldown = _cooldownTime;
}

void CrossShot::EveryFrame() {
  if (!Active() || !GameStarted()) return;
  // The frame that uses up the cooldown does not fire; the following one does.
  if (_cooldown > 0)
    _cooldown -= tl::Time::DeltaTime();
  else
    FireRing();
}

tl::Vec3 CrossShot::ShotPosition() const {
  return GetTransform().Position() + tl::Vec3::Up() * _shotHeight;
}

// An empty ring still sounds and restarts the cooldown.
void CrossShot::FireRing() {
  _cooldown = _cooldownTime - _substractCooldown.TotalValue();
  // The cast drops any fraction of the added value: 1.9 adds one bullet.
  int n = static_cast<int>(_addBullet.TotalValue()) + _bullets;
  float damage = _damage + _addDamage.TotalValue();
  for (int i = 0; i < n; ++i) {
    // Four bullets head 0, 90, 180 and 270 degrees about the up axis. The division sits inside the
    // loop, so a count of 0 never reaches it.
    tl::Quat heading =
        tl::Quat::AngleAxis(360.0f / static_cast<float>(n) * static_cast<float>(i), tl::Vec3::Up());
    if (HeroCrossBullet* bullet = tl::Instantiate(_bullet, ShotPosition(), heading))
      bullet->Initialize(damage, _damageEnemies);
  }
  if (HeroSounds* sounds = HeroSounds::Instance.Get()) sounds->PlayCrossShot(n);
}

}  // namespace game
