#pragma once
// A ranged enemy's gun: on every attack of its enemy it fires a short burst at the target, with
// one shot sound on the enemy's own audio source.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"

namespace tl {
class ParticleSystem;
class SceneObject;
}  // namespace tl

namespace game {

class Enemy;
class EnemyBullet;

class EnemyWeapon : public tl::Behaviour {
 public:
  static constexpr int kMinBurst = 3;
  static constexpr int kMaxBurst = 5;
  static constexpr float kBurstInterval = 0.1f;  // seconds between bullets of a burst
  static constexpr float kSpreadDegrees = 5;
  static constexpr float kPointBlank = 0.05f;  // metres from the muzzle to the target

  static void Describe(tl::Fields<EnemyWeapon>& f);
  void OnCreate() override;

 private:
  void Shoot();
  void SpawnBullet();

  tl::Ref<tl::SceneObject> _shotPoint;
  tl::TemplateOf<EnemyBullet> _bullet;
  tl::Ref<tl::ParticleSystem> _shells;
  tl::Ref<tl::ParticleSystem> _muzzle;
  tl::AssetRef<tl::AudioClip> _shotSound;
  tl::Ref<Enemy> _enemy;
  tl::Connection _attack;
};

}  // namespace game
