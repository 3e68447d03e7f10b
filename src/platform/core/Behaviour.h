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
  virtual void EveryFrame() {}
  virtual void LateInFrame() {}
  virtual void EveryPhysicsStep() {}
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
  friend class Engine;
  void BecameLive() override;
  void BecameDormant() override;

  bool started_ = false;
  bool startQueued_ = false;
  int frameSlot_ = -1;  // index in the engine's list of live behaviours
  std::vector<RoutineHandle> routines_;
};

}  // namespace tl
