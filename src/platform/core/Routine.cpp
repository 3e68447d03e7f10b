/*
 * Links routines to each other and to the state the scheduler resumes them through. Awaiting a
 * routine makes the inner one current and passes control straight to it; at its end the final
 * awaiter makes the parent current and continues it. Only a routine without a parent marks the
 * state finished.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

namespace tl {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& p = self.promise();
  if (p.parent) {
    if (p.state) p.state->current = p.parent;
    return p.parent;
  }
  if (p.state) p.state->finished = true;
  // With no parent to continue, control goes back to whoever resumed the routine.
  return std::noop_coroutine();
}

// The exception stops here: the routine then ends as if it had returned, so an awaiting parent
// carries on.
void Routine::promise_type::unhandled_exception() const noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // Sharing the parent's state puts the inner routine's waits where the scheduler looks for them.
  child.state = parent.promise().state;
  child.parent = parent;
  if (child.state) child.state->current = handle_;
  return handle_;
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopRequested;
}

void RoutineHandle::Stop() {
  if (Engine* e = Engine::CurrentOrNull()) e->Routines().Stop(*this);
}

namespace detail {

void SetWait(Routine::Handle h, WaitCondition condition) {
  // The scheduler reads this condition on later passes to decide when to resume.
  if (RoutineState* s = h.promise().state) s->wait = std::move(condition);
}

double ScaledNow() { return Engine::Current().Clock().elapsed; }
double RealNow() { return Engine::Current().Clock().realElapsed; }
uint64_t FrameNow() { return Engine::Current().Clock().frameCount; }
uint64_t PhysicsStepNow() { return Engine::Current().Clock().physicsStepCount; }

}  // namespace detail
}  // namespace tl
