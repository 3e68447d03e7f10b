#pragma once
// The turret's bullet: flies straight, hits the first thing its path crosses in a physics
// step and hands its damage to whatever the hero's bullets can damage there.
#include "platform/core/Behaviour.h"
#include "platform/math/Vec.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class TrainTurretBullet : public tl::Behaviour {
 public:
  static constexpr float kLifetime = 5;

  static void Describe(tl::Fields<TrainTurretBullet>& f);

  void Initialize(float damage);
  void EveryPhysicsStep() override;

 private:
  float _speed = 1;
  float _damage = 0;
  tl::Vec3 _prevPosition;
};

}  // namespace game
