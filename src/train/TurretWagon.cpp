/*
 * Picks the nearest living enemy in range with a clear line from the barrel, then aims and fires
 * at it in physics steps. The order within a step is search, aim, shoot, obstacle check; without a
 * target the step ends after the search. The obstacle check looks from the shot point and can only
 * bring the next search forward, so a change of target takes effect one step later. The train's
 * destruction stops all of it.
 */
#include "train/TurretWagon.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "game/Closer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateOf.inl"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "train/Train.h"
#include "train/TrainTurretBullet.h"

namespace game {
namespace {

// Shares of the remaining turn made per physics step. After ten steps about 35% of the base's turn
// is left (0.9 to the tenth) and about 11% of the barrel's.
constexpr float kBaseTurn = 0.1f;
constexpr float kBarrelTurn = 0.2f;

}  // namespace

void TurretWagon::Describe(tl::Fields<TurretWagon>& f) {
  f.Field("_turretBase", &TurretWagon::_turretBase)
      .Field("_turretBarrel", &TurretWagon::_turretBarrel)
      .Field("_shotPoint", &TurretWagon::_shotPoint)
      .Field("_muzzle", &TurretWagon::_muzzle)
      .Field("_bulletPrefab", &TurretWagon::_bulletPrefab)
      .Field("_audioSource", &TurretWagon::_audioSource)
      .Field("_shootRadius", &TurretWagon::_shootRadius)
      .Field("_damage", &TurretWagon::_damage)
      .Field("_cooldownTime", &TurretWagon::_cooldownTime);
}

void TurretWagon::OnCreate() {
  UnlockWagon::OnCreate();
  CheckUnlock();
  _train = GetObject().GetComponentInParent<Train>();
  if (Train* train = _train.Get()) {
    _trainAlive = true;
    _trainDestroy = train->OnDestroy.Subscribe(this, [this] { _trainAlive = false; });
  }
}

void TurretWagon::CheckUnlock() { ApplyUnlock(_damage, _currentDamage); }

void TurretWagon::EveryPhysicsStep() {
  if (!_trainAlive) return;
  FindTarget();
  EnemyBase* target = _target.Get();
  if (!target) return;
  Aim(*target);
  Shoot();
  CheckTargetObstacle(*target);
}

// Triggers and the enemy's own colliders do not block, but another enemy standing in between does.
bool TurretWagon::LineBlocked(tl::Vec3 from, const EnemyBase& enemy) {
  tl::Vec3 to = enemy.CenterPosition();
  float length = tl::Vec3::Distance(from, to);
  // Coinciding points have no direction, and the division below would be by zero.
  if (length <= 0) return false;
  for (const tl::RayHit& hit : tl::Physics::RaycastAll(from, (to - from) / length, length)) {
    if (!hit.collider || hit.collider->IsTrigger()) continue;
    if (hit.collider->GetObject().GetComponentInParent<EnemyBase>() == &enemy) continue;
    return true;
  }
  return false;
}

// Counts physics steps down to the next search. If kSearchSeconds were 0.5 with a step of 0.02 s,
// the counter would restart at 25. The old target is dropped first, so a search that finds nobody
// leaves the turret idle until the next one.
void TurretWagon::FindTarget() {
  _findTargetFrame -= 1;
  if (_findTargetFrame > 0) return;
  _findTargetFrame = static_cast<float>(tl::RoundHalfToEven(kSearchSeconds / tl::Time::FixedDeltaTime()));
  _target = nullptr;
  tl::SceneObject* base = _turretBase.Get();
  tl::SceneObject* barrel = _turretBarrel.Get();
  if (!base || !barrel) return;
  std::vector<EnemyBase*> candidates = EnemyManager::AliveEnemies();
  tl::Vec3 centre = base->GetTransform().Position();
  while (EnemyBase* nearest = Closer::GetClosest(candidates, centre, _shootRadius)) {
    if (!nearest->IsDead() && !LineBlocked(barrel->GetTransform().Position(), *nearest)) {
      _target = nearest;
      return;
    }
    // Removing the rejected enemy lets the next nearest come up and makes the loop end. The list
    // is a local copy, so the manager's own is untouched.
    std::erase(candidates, nearest);
  }
}

// The base turns about the vertical only, the barrel tilts only, each a share of the way per
// step, so the turret swings smoothly onto a new target.
void TurretWagon::Aim(const EnemyBase& target) {
  tl::Transform& base = _turretBase->GetTransform();
  tl::Transform& barrel = _turretBarrel->GetTransform();
  tl::Vec3 look = target.CenterPosition() - barrel.Position();
  // A target almost at the barrel's position gives no usable direction, so the turret holds its
  // pose.
  if (look.LengthSquared() < 1e-8f) return;
  tl::Vec3 euler = tl::Quat::LookRotation(look).EulerAngles();
  base.SetRotation(tl::Quat::Nlerp(base.Rotation(), tl::Quat::Euler({0, euler.y, 0}), kBaseTurn));
  barrel.SetLocalRotation(
      tl::Quat::Nlerp(barrel.LocalRotation(), tl::Quat::Euler({euler.x, 0, 0}), kBarrelTurn));
}

// The cooldown runs down only while there is a target. Firing does not wait for the aim: a bullet
// leaves along the shot point's present rotation, even in mid-swing.
void TurretWagon::Shoot() {
  if (_currentCooldown > 0) {
    _currentCooldown -= tl::Time::FixedDeltaTime();
    return;
  }
  // Restarted before the checks below, so a missing shot point or prefab is also tried again only
  // after a full cooldown.
  _currentCooldown = _cooldownTime;
  tl::SceneObject* shot = _shotPoint.Get();
  if (!shot || _bulletPrefab.Empty()) return;
  tl::Transform& at = shot->GetTransform();
  if (auto* bullet = tl::Instantiate(_bulletPrefab, at.Position(), at.Rotation()))
    bullet->Initialize(_currentDamage);
  if (tl::ParticleSystem* muzzle = _muzzle.Get()) muzzle->Play();
  if (tl::AudioSource* audio = _audioSource.Get()) audio->Play();
}

void TurretWagon::CheckTargetObstacle(const EnemyBase& target) {
  if (_checkTargetObstacleCooldown > 0) {
    _checkTargetObstacleCooldown -= tl::Time::FixedDeltaTime();
    return;
  }
  _checkTargetObstacleCooldown = kObstacleCheckSeconds;
  tl::SceneObject* shot = _shotPoint.Get();
  // Zero makes FindTarget search on the very next step instead of waiting out its interval.
  if (shot && LineBlocked(shot->GetTransform().Position(), target)) _findTargetFrame = 0;
}

}  // namespace game
