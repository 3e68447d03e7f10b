#include "enemies/EnemyWeapon.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemySounds.h"
#include "enemies/IEnemyTargetable.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/math/Quat.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace game {

void EnemyWeapon::Describe(tl::Fields<EnemyWeapon>& f) {
  f.Field("_shotPoint", &EnemyWeapon::_shotPoint)
      .Field("_bullet", &EnemyWeapon::_bullet)
      .Field("_shells", &EnemyWeapon::_shells)
      .Field("_muzzle", &EnemyWeapon::_muzzle)
      .Field("_shotSound", &EnemyWeapon::_shotSound);
}

void EnemyWeapon::OnCreate() {
  _enemy = GetObject().GetComponentInParent<Enemy>();
  if (_enemy) _attack = _enemy->OnAttack.Subscribe(this, [this] { Shoot(); });
}

// The burst is bound to the weapon, not to the enemy's state: a stagger does not cut it short.
void EnemyWeapon::Shoot() {
  int bullets = tl::Random::Range(kMinBurst, kMaxBurst + 1);
  for (int i = 0; i < bullets; ++i)
    tl::Tweens::Delay(*this, i * kBurstInterval, [this] { SpawnBullet(); });
  if (EnemySounds* sounds = _enemy ? _enemy->Sounds() : nullptr) sounds->Play(_shotSound);
}

void EnemyWeapon::SpawnBullet() {
  IEnemyTargetable* target = _enemy ? _enemy->Target() : nullptr;
  if (!target || !_shotPoint) return;
  // Aimed from the muzzle: a line from the feet to a body standing high, such as a wagon's,
  // climbs as it goes and the whole burst passes over the top.
  tl::Vec3 at = _shotPoint->GetTransform().Position();
  tl::Vec3 aim = target->ClosestAttackPoint(at) - at;
  float spread = tl::Random::Range(-kSpreadDegrees, kSpreadDegrees);
  tl::Vec3 direction = tl::Quat::AngleAxis(spread, tl::Vec3::Up()) * aim;
  tl::Quat rotation = tl::Quat::LookRotation(direction);
  if (EnemyBullet* bullet = tl::Instantiate(_bullet, at, rotation))
    bullet->Initialize(static_cast<float>(_enemy->AttackDamage()));
  if (_shells) _shells->Emit(1);
  if (_muzzle) _muzzle->Play();
}

}  // namespace game
