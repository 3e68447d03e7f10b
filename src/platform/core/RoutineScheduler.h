#pragma once
// Resumes routines when what they wait for has come. One per engine.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tl {

struct RoutineState {
  Routine::Handle root;     // owned; destroying it destroys awaited inner routines too
  Routine::Handle current;  // the innermost routine, the one that waits
  WaitCondition wait;
  std::shared_ptr<LifeToken> owner;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // `registry`, when given, learns the handle before the routine first runs, so that a routine
  // which stops its owner at once is stopped too.
  RoutineHandle Start(Routine routine, std::shared_ptr<LifeToken> owner,
                      std::vector<RoutineHandle>* registry = nullptr);
  void Stop(const RoutineHandle& handle);
  // Phase 2: routines waiting on a physics step.
  void ResumePhysicsStep();
  // Phase 4: routines waiting on time, on the next frame or on a condition.
  void ResumeFrame();
  size_t RunningCount() const { return routines_.size(); }

 private:
  bool IsDue(const RoutineState& s, bool physicsStep) const;
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  void Resume(bool physicsStep);

  std::vector<std::shared_ptr<RoutineState>> routines_;
  int depth_ = 0;
};

}  // namespace tl
