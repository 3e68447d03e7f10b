#pragma once
// Game logic lives in behaviours: components the engine calls every frame and that own routines.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace tl {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void OnStart() {}
  // A hook a class does not override notes so on its first call, and the engine stops calling
  // it: most behaviours use one per-frame hook or none, and crowds have thousands of them.
  virtual void EveryFrame() { idleHooks_ |= kIdleEveryFrame; }
  virtual void LateInFrame() { idleHooks_ |= kIdleLateInFrame; }
  virtual void EveryPhysicsStep() { idleHooks_ |= kIdleEveryPhysicsStep; }
  virtual void WhenTriggerEnter(Collider& other) { (void)other; }
  virtual void WhenTriggerExit(Collider& other) { (void)other; }
  virtual void WhenCollide(const Collision& collision) { (void)collision; }
  virtual void WhenPressed() {}
  virtual void WhenReleased() {}

  // Runs the routine at once up to its first wait. It ends when this behaviour is disabled,
  // its object deactivated or destroyed, or the handle is stopped. Ignored while not active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool Started() const { return started_; }

 private:
  friend class FrameList;
  void BecameLive() override;
  void BecameDormant() override;

  static constexpr unsigned char kIdleEveryFrame = 1;
  static constexpr unsigned char kIdleLateInFrame = 2;
  static constexpr unsigned char kIdleEveryPhysicsStep = 4;

  bool started_ = false;
  bool startQueued_ = false;
  unsigned char idleHooks_ = 0;  // per-frame hooks found not overridden
  int frameSlot_ = -1;  // index in the engine's list of live behaviours
  std::vector<RoutineHandle> routines_;
};

}  // namespace tl
