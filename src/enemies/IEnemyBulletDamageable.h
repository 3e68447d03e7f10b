#pragma once
// Something enemy bullets and fireballs damage: the hero and the train's hit colliders.
#include "platform/math/Vec.h"

namespace game {

class IEnemyBulletDamageable {
 public:
  virtual ~IEnemyBulletDamageable() = default;
  // The damage comes first here, unlike IHeroBulletDamageable.
  virtual void ApplyEnemyBulletDamage(float damage, tl::Vec3 point, tl::Vec3 direction) = 0;
};

}  // namespace game
