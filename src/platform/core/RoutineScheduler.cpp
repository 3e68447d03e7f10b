/*
 * Owns the coroutine frames of started routines and resumes those whose wait is over. Start runs a
 * routine at once up to its first wait; after that each pass checks its owner, then its wait, and
 * resumes the innermost routine. Stopping a routine that is running only leaves a request, since
 * its frame can be destroyed only while suspended. Finished states leave the list when the
 * outermost pass ends.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Engine.h"

namespace tl {

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines_)
    if (s->root) s->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::shared_ptr<LifeToken> owner,
                                      std::vector<RoutineHandle>* registry) {
  auto state = std::make_shared<RoutineState>();
  state->root = routine.Release();
  if (!state->root) return {};
  state->current = state->root;
  state->owner = std::move(owner);
  state->root.promise().state = state.get();
  routines_.push_back(state);
  RoutineHandle handle(state);
  // Registered before the first run, so code in the routine can already find its handle there.
  if (registry) registry->push_back(handle);
  Resume(*state);
  if (state->finished) Finish(*state);
  return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto s = handle.state_.lock();
  if (!s || s->finished) return;
  s->stopRequested = true;
  // A routine that stops itself is destroyed once it has suspended.
  if (!s->running) Finish(*s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  s.finished = true;
  if (s.root && !s.running) {
    Routine::Handle root = s.root;
    // Cleared before destroying, so a destructor in the frame that leads back here finds nothing
    // to destroy twice. Inner routines go with the root, as the awaiting frames hold them.
    s.root = {};
    s.current = {};
    root.destroy();
  }
}

bool RoutineScheduler::IsDue(const RoutineState& s, bool physicsStep) const {
  const TimeState& t = Engine::Current().Clock();
  const WaitCondition& w = s.wait;
  if (physicsStep) return w.kind == WaitKind::PhysicsStep && t.physicsStepCount > w.afterCounter;
  // A wait begun in frame 10 is due in frame 11 at the earliest, so even WaitSeconds(0) takes a
  // frame.
  if (t.frameCount <= w.afterCounter) return false;
  switch (w.kind) {
    case WaitKind::ScaledTime: return t.elapsed >= w.until;
    case WaitKind::RealTime: return t.realElapsed >= w.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return !w.predicate || w.predicate();
    case WaitKind::None: return true;
    case WaitKind::PhysicsStep: return false;
  }
  return false;
}

void RoutineScheduler::Resume(RoutineState& s) {
  // Reset before resuming because the routine sets its next wait while it runs.
  s.wait = {};
  s.running = true;
  s.current.resume();
  s.running = false;
  if (s.stopRequested) s.finished = true;
}

void RoutineScheduler::Resume(bool physicsStep) {
  ++depth_;
  // Routines started during the pass lie beyond this count; Start has already run them to their
  // first wait.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    // Hold the state: the routine may stop others or start new ones.
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->finished || s->running) continue;
    if (!(s->owner && s->owner->alive)) {
      Finish(*s);
      continue;
    }
    if (!IsDue(*s, physicsStep)) continue;
    Resume(*s);
    if (s->finished) Finish(*s);
  }
  // Erasing shifts indices, so a nested pass leaves it to the outermost one.
  if (--depth_ == 0) {
    for (auto& s : routines_)
      if (s->finished) Finish(*s);
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
  }
}

void RoutineScheduler::ResumePhysicsStep() { Resume(true); }
void RoutineScheduler::ResumeFrame() { Resume(false); }

}  // namespace tl
