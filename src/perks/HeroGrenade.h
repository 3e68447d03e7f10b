#pragma once
// A thrown grenade: one high arc to its landing point on the physics step, then a blast that
// hurts every enemy collider within its radius and shakes the camera when it is near the hero.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

class HeroGrenade : public tl::Behaviour {
 public:
  static constexpr float kJumpHeight = 5;
  static constexpr float kShakeDistance = 20;  // no shake from this far off
  static constexpr float kShakeStrength = 0.3f;
  static constexpr float kShakeTime = 0.2f;

  static void Describe(tl::Fields<HeroGrenade>& f);
  void Initialize(tl::Vec3 point, float damage, float radius);

  float Damage() const { return _damage; }
  float ExplosionRadius() const { return _explosionRadius; }
  // The camera shake of a blast this far from the hero.
  static float ShakeStrength(float distance);

 private:
  void Explode();
  void DamageEnemies(tl::Vec3 at) const;

  float _speed = 1;
  tl::AssetRef<tl::AudioClip> _explosionSound;
  float _damage = 0;
  float _explosionRadius = 0;
};

}  // namespace game
