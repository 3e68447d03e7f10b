#pragma once
// The side of an enemy that the registry of living enemies hands out to those who look for one
// (the hero's targeting, the turret, the guidance arrows): where it stands through its object,
// whether it died, the centre of its body and its death. Enemy derives from it and raises
// OnDie; it must not declare an OnDie of its own.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Vec.h"

namespace game {

class EnemyBase : public tl::Behaviour {
 public:
  virtual bool IsDead() const = 0;
  virtual tl::Vec3 CenterPosition() const = 0;

  // Raised once, at death.
  tl::Event<> OnDie;
};

}  // namespace game
