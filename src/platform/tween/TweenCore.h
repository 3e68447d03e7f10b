#pragma once
// The timeline every tween shares: delay, duration, loops, easing, callbacks and the target it
// belongs to. Derived classes say what a point of the timeline looks like (Render).
// Owned through shared_ptr by the manager or by a sequence; handles hold weak references.
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenOptions.h"

namespace tl {

class TweenCore {
 public:
  using Callback = std::function<void()>;

  TweenCore(double duration, Ease ease);
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Settings ------------------------------------------------------------------------------
  void SetEase(Ease ease) { ease_ = ease; }
  void SetDelay(double seconds) { delay_ = seconds > 0 ? seconds : 0; }
  // loops < 0 repeats forever; 0 counts as 1.
  void SetLoops(int loops, LoopType type);
  void SetRelative(bool relative) { relative_ = relative; }
  void SetUpdate(TweenUpdate update) { update_ = update; }
  // Kill(target) finds the tween by `key`; once `life` reads dead the tween stops silently.
  void SetTarget(const void* key, std::shared_ptr<LifeToken> life);
  // Value tweens only: the end value becomes the start, the target jumps there now.
  virtual void MakeFrom();

  // State ---------------------------------------------------------------------------------
  bool IsActive() const { return !killed_ && TargetAlive(); }
  bool IsPlaying() const;
  bool IsNested() const { return parent_ != nullptr; }
  bool IsStarted() const { return started_; }
  bool Killed() const { return killed_; }
  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  TweenUpdate Update() const { return update_; }
  int Loops() const { return loops_; }
  void SetParent(const TweenCore* parent) { parent_ = parent; }
  bool HasAncestor(const TweenCore* core) const;

  // Driving -------------------------------------------------------------------------------
  virtual double Duration() const { return duration_; }
  // Delay plus every loop; infinite for endless loops.
  double FullDuration() const;
  // Moves the playhead (seconds from the start of the delay) and shows that point. True when
  // it is at the end.
  bool Goto(double position, bool callbacks);
  // A top-level tween moves on by `delta`; it is killed when it reaches its end.
  void Advance(double delta);
  // Ends the tween; `complete` first plays it to its end (an endless one to the end of its
  // current loop). Runs onKill. A dead target ends it silently instead.
  void Kill(bool complete);
  // Ends without any callback: the target is gone or the system shuts down.
  void Drop();
  // Kills this tween, or the tweens inside it, that belong to `key`. Returns how many.
  virtual int KillTarget(const void* key, bool complete);

 protected:
  // Reads start values; runs once, when the playhead first leaves the delay.
  virtual void Startup() {}
  // Shows loop `loop` at eased progress `eased` (already mirrored on yoyo's way back).
  virtual void Render(int loop, double eased, bool callbacks) = 0;
  virtual void EndChildren(bool silent) { (void)silent; }
  bool Relative() const { return relative_; }
  LoopType Looping() const { return loopType_; }
  // Runs a callback unless the target died; the callback may replace or clear itself.
  void Fire(Callback& slot);

 private:
  bool TargetAlive() const { return !life_ || life_->alive; }
  double FullDuration(double duration) const;
  void ShowBody(double duration, double body, bool callbacks);
  void FinishCurrentLoop();

  double duration_;
  double delay_ = 0;
  double position_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  TweenUpdate update_ = TweenUpdate::ScaledTime;
  bool relative_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool completeFired_ = false;
  const TweenCore* parent_ = nullptr;
  const void* key_ = nullptr;
  std::shared_ptr<LifeToken> life_;

 public:
  // Last, so that the fields read on every step share the first cache line.
  Callback onStart, onUpdate, onComplete, onKill;
};

}  // namespace tl
