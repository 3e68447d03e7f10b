#pragma once
// Something enemies attack: the hero or the train.
#include "presentation/HeroDamageType.h"
#include "platform/math/Vec.h"

namespace game {

class IEnemyTargetable {
 public:
  enum class Type { Hero = 0, Train = 1 };

  virtual ~IEnemyTargetable() = default;
  // False once the target is destroyed or dead.
  virtual bool Alive() const = 0;
  // The point of the target's body nearest to `point`: enemies walk there and measure reach.
  virtual tl::Vec3 ClosestAttackPoint(tl::Vec3 point) const = 0;
  virtual void ApplyDamage(float damage) = 0;
  // Effect only; `point` is the attacker's centre.
  virtual void ApplyVisualHit(tl::Vec3 point, HeroDamageType heroDamageType) = 0;
  virtual Type TargetableType() const = 0;
  virtual tl::Vec3 Position() const = 0;
};

}  // namespace game
