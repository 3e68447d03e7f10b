#pragma once
// A hero bullet: flies straight and sweeps the stretch it just covered with one ray per frame.
// Solid colliders stop it; triggers with a damageable are hurt and let it through.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

class HeroBullet : public tl::Behaviour {
 public:
  static constexpr float kLifetime = 5;

  static void Describe(tl::Fields<HeroBullet>& f);
  void Initialize(float damage);
  void EveryFrame() override;

  float Damage() const { return _damage; }

 private:
  void Move();
  void Sweep();
  void Hit(tl::SceneObject& other, tl::Vec3 point);

  float _speed = 1;
  float _damage = 0;
  tl::Vec3 _prevPosition;
  std::vector<tl::Ref<tl::Collider>> _passed;  // triggers already damaged
};

}  // namespace game
