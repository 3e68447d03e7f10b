#pragma once
// Moves an enemy that is stuck while walking, or that fell far behind the hero, back to a
// fresh spawn point at the screen edge. It keeps its state, target and health.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace game {

class Enemy;

class EnemyAntiStuck : public tl::Behaviour {
 public:
  float CurrentStuckTime() const { return _currentStuckTime; }

  void OnCreate() override;
  void OnStart() override;
  void EveryPhysicsStep() override;

 private:
  void Relocate();
  tl::Routine FarCheck();

  tl::Ref<Enemy> _enemy;
  tl::Vec3 _prevPosition;
  float _currentStuckTime = 0;
};

}  // namespace game
