#pragma once
// Something the hero's and the turret's bullets damage: enemies and the train's hit colliders.
#include "platform/math/Vec.h"

namespace game {

class IHeroBulletDamageable {
 public:
  virtual ~IHeroBulletDamageable() = default;
  // `point` is the hit point, `direction` the bullet's forward; the damage comes last.
  virtual void ApplyHeroBulletDamage(tl::Vec3 point, tl::Vec3 direction, float damage) = 0;
  // Piercing bullets count only hits on enemies.
  virtual bool IsEnemy() const = 0;
};

}  // namespace game
