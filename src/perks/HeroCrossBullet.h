#pragma once
// A bullet of the cross shot: flies straight on the physics step and pierces up to a number of
// enemies. A damageable that is not an enemy, or anything solid, stops it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace tl {
class Collider;
struct RayHit;
}  // namespace tl

namespace game {

class HeroCrossBullet : public tl::Behaviour {
 public:
  static constexpr float kLifetime = 5;
  // Each ray starts this far behind the step, so a surface right at a step's end is not missed.
  static constexpr float kBackstep = 0.01f;

  static void Describe(tl::Fields<HeroCrossBullet>& f);
  void Initialize(float damage, int hits);
  void EveryPhysicsStep() override;

  float Damage() const { return _damage; }
  int ShotEnemiesLeft() const { return _shotEnemiesLeft; }

 private:
  // False once the bullet is spent.
  bool Hit(const tl::RayHit& hit);

  float _speed = 15;
  float _damage = 0;
  int _shotEnemiesLeft = 0;
  tl::Vec3 _prevPosition;
  std::vector<tl::Ref<tl::Collider>> _hit;  // met already: the overlap must not meet them twice
};

}  // namespace game
