#pragma once
// Routines: C++20 coroutines that run across frames. A behaviour starts them and owns them.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Flash(); co_await WaitSeconds(0.1f); }
//   }
//   StartRoutine(Blink());
//
// A routine may await another routine; the inner one then runs to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace tl {

struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Handle parent;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, PhysicsStep, Until };

// What a suspended routine waits for; set by the awaitables below.
struct WaitCondition {
  WaitKind kind = WaitKind::None;
  double until = 0;            // scaled or real time to resume at
  uint64_t afterCounter = 0;   // frame or physics step counter when the wait began
  std::function<bool()> predicate;
};

namespace detail {
void SetWait(Routine::Handle h, WaitCondition condition);
double ScaledNow();
double RealNow();
uint64_t FrameNow();
uint64_t PhysicsStepNow();
}  // namespace detail

struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {WaitKind::ScaledTime, detail::ScaledNow() + seconds, detail::FrameNow(), {}});
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {WaitKind::RealTime, detail::RealNow() + seconds, detail::FrameNow(), {}});
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {WaitKind::NextFrame, 0, detail::FrameNow(), {}});
  }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {WaitKind::PhysicsStep, 0, detail::PhysicsStepNow(), {}});
  }
  void await_resume() const noexcept {}
};

// Checked once a frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {WaitKind::Until, 0, detail::FrameNow(), predicate});
  }
  void await_resume() const noexcept {}
};

// Stops and tells whether a routine is still running; empty once it ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  void Stop();

 private:
  friend class RoutineScheduler;
  std::weak_ptr<RoutineState> state_;
};

}  // namespace tl
