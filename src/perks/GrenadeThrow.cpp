#include "perks/GrenadeThrow.h"

#include "enemies/EnemyManager.h"
#include "game/Closer.h"
#include "hero/HeroShooter.h"
#include "hero/HeroSounds.h"
#include "perks/HeroGrenade.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"

namespace game {

void GrenadeThrow::Describe(tl::Fields<GrenadeThrow>& f) {
  auto base = f.AsBase<Perk>();
  Perk::Describe(base);
  f.Field("_grenade", &GrenadeThrow::_grenade)
      .Field("_grenadeRing", &GrenadeThrow::_grenadeRing)
      .Field("_maxThrowRadius", &GrenadeThrow::_maxThrowRadius)
      .Field("_explodingRadius", &GrenadeThrow::_explodingRadius)
      .Field("_damage", &GrenadeThrow::_damage)
      .Field("_cooldownTime", &GrenadeThrow::_cooldownTime)
      .Field("_addDamage", &GrenadeThrow::_addDamage)
      .Field("_substractCooldown", &GrenadeThrow::_substractCooldown)
      .Field("_radius", &GrenadeThrow::_radius);
}

void GrenadeThrow::OnStart() {
  if (!StartPerk()) return;
  _shooter = GetObject().GetComponentInParent<HeroShooter>(true);
  _cooldown = _cooldownTime;
}

void GrenadeThrow::EveryFrame() {
  if (!Active() || !GameStarted() || _lockCooldown) return;
  if (_cooldown > 0) {
    _cooldown -= tl::Time::DeltaTime();
    return;
  }
  CreateGrenade();
  if (HeroSounds* sounds = HeroSounds::Instance.Get()) sounds->Play(_grenadeRing, 1);
  Throw();
}

// Held over the hero's head, it rides along with him until thrown.
void GrenadeThrow::CreateGrenade() {
  tl::Vec3 at = GetTransform().Position() + tl::Vec3::Up() * kHoldHeight;
  _activeGrenade = tl::Instantiate(_grenade, at, tl::Quat::Identity(), &GetObject());
}

// A thrown grenade is no longer held: a second call before the next one is made cannot send
// the same grenade off twice.
void GrenadeThrow::Throw() {
  _lockCooldown = false;
  _cooldown = _cooldownTime - _substractCooldown.TotalValue();
  HeroGrenade* grenade = _activeGrenade.Get();
  _activeGrenade.Reset();
  if (!grenade) return;
  grenade->Initialize(TargetPoint(), _damage + _addDamage.TotalValue(),
                      _explodingRadius + _radius.TotalValue2());
}

// The range parameter reaches further towards an enemy, never on a blind throw.
tl::Vec3 GrenadeThrow::TargetPoint() const {
  tl::Vec3 from = GetTransform().Position();
  EnemyBase* enemy = Closer::GetClosest(EnemyManager::AliveEnemies(), from);
  if (!enemy) return from + GetTransform().Forward() * _maxThrowRadius;
  tl::Vec3 at = enemy->GetTransform().Position();
  float range = _maxThrowRadius + _radius.TotalValue();
  if (tl::Vec3::Distance(from, at) <= range) return at;
  return from + (at - from).Normalized() * range;
}

}  // namespace game
