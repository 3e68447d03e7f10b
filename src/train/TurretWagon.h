#pragma once
// The turret car: it picks the nearest enemy in range that it can see, turns its base and
// tilts its barrel toward it, and fires glowing bullets at a fixed pace while the train lives.
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"
#include "train/UnlockWagon.h"

namespace tl {
class AudioSource;
class ParticleSystem;
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class EnemyBase;
class Train;
class TrainTurretBullet;

class TurretWagon : public UnlockWagon {
 public:
  static constexpr float kSearchSeconds = 0.5f;
  static constexpr float kObstacleCheckSeconds = 0.5f;

  static void Describe(tl::Fields<TurretWagon>& f);

  // A ray from `from` to the enemy's centre meets a solid that is not the enemy.
  static bool LineBlocked(tl::Vec3 from, const EnemyBase& enemy);

  EnemyBase* Target() const { return _target.Get(); }
  float CurrentDamage() const { return _currentDamage; }

  void OnCreate() override;
  void EveryPhysicsStep() override;
  void CheckUnlock() override;

 private:
  void FindTarget();
  void Aim(const EnemyBase& target);
  void Shoot();
  void CheckTargetObstacle(const EnemyBase& target);

  tl::Ref<tl::SceneObject> _turretBase;
  tl::Ref<tl::SceneObject> _turretBarrel;
  tl::Ref<tl::SceneObject> _shotPoint;
  tl::Ref<tl::ParticleSystem> _muzzle;
  tl::TemplateOf<TrainTurretBullet> _bulletPrefab;
  tl::Ref<tl::AudioSource> _audioSource;
  float _shootRadius = 10;
  float _damage = 10;
  float _cooldownTime = 0.5f;
  float _currentDamage = 0;
  tl::Ref<Train> _train;
  float _findTargetFrame = 0;
  tl::Ref<EnemyBase> _target;
  bool _trainAlive = false;
  float _currentCooldown = 0;
  float _checkTargetObstacleCooldown = 0;
  tl::Connection _trainDestroy;
};

}  // namespace game
