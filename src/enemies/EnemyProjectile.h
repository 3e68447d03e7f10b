#pragma once
// What enemy bullets and fireballs share: they fly straight along their forward direction and
// sweep the distance just travelled with one ray, so they need no physics body.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace tl {
struct RayHit;
}  // namespace tl

namespace game {

class EnemyProjectile : public tl::Behaviour {
 public:
  static constexpr float kLifetime = 5;

  // Called by the weapon right after instantiation.
  void Initialize(float damage);
  float Speed() const { return _speed; }
  float Damage() const { return _damage; }

 protected:
  template <class T>
  static void DescribeProjectile(tl::Fields<T>& f) {
    f.Field("_speed", static_cast<float T::*>(&EnemyProjectile::_speed));
  }
  // Moves by `dt` worth of flight, then reports the nearest hit of the step, if any.
  void Fly(float dt);
  virtual void OnHit(const tl::RayHit& hit) = 0;
  // Solid colliders stop the projectile; triggers let it fly on.
  void StopUnlessTrigger(const tl::RayHit& hit);

 private:
  float _speed = 1;
  float _damage = 0;
  tl::Vec3 _prevPosition;
};

}  // namespace game
