/*
 * Turns a playhead position into a loop number and an eased fraction, and fires callbacks around
 * the rendering. Advance steps a top-level tween through Goto and kills it at the end, while Kill
 * can call Goto itself to play the rest. Callbacks may re-enter all of this, so flags are set
 * before a callback runs and killed_ is read again after it.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace tl {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenCore::TweenCore(double duration, Ease ease)
    : duration_(std::max(0.0, duration)), ease_(ease) {}

void TweenCore::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
}

void TweenCore::SetTarget(const void* key, std::shared_ptr<LifeToken> life) {
  key_ = key;
  life_ = std::move(life);
}

void TweenCore::MakeFrom() { Log::Warning("Tween: From() applies to value tweens only"); }

bool TweenCore::IsPlaying() const {
  if (!IsActive()) return false;
  // A nested tween defers to its parent, and so on up to the outermost one, whose paused flag
  // decides.
  return parent_ ? parent_->IsPlaying() : !paused_;
}

bool TweenCore::HasAncestor(const TweenCore* core) const {
  for (const TweenCore* p = this; p; p = p->parent_)
    if (p == core) return true;
  return false;
}

double TweenCore::FullDuration() const { return FullDuration(Duration()); }

double TweenCore::FullDuration(double d) const {
  // Tested before the endless case, so a zero-length tween with endless loops ends after its delay
  // instead of never. Otherwise delay 0.5, duration 2 and 3 loops give 6.5.
  if (d <= 0) return delay_;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + d * loops_;
}

void TweenCore::Fire(Callback& slot) {
  if (!slot || !TargetAlive()) return;
  // Running from a local lets the callback replace its slot without destroying the function being
  // executed. A slot left empty gets it back, so onUpdate can fire on the next step.
  Callback running;
  running.swap(slot);
  running();
  if (!slot) slot.swap(running);
}

bool TweenCore::Goto(double position, bool callbacks) {
  if (!TargetAlive()) {
    Drop();
    return false;
  }
  double d = Duration();
  double full = FullDuration(d);
  // Float steps add up to a hair short of float durations (5 x 0.02f < 0.1f): that is the end.
  position_ = full - position < kTimeEpsilon ? full : std::max(position, 0.0);
  double body = position_ - delay_;
  // Once started, a tween moved back into its delay still renders, with body held at 0.
  if (body < 0 && !started_) return false;
  if (!started_) {
    // Set first, so that an onStart that completes the tween re-enters Goto without starting it
    // twice.
    started_ = true;
    Startup();
    if (callbacks) Fire(onStart);
    if (killed_) return false;
  }
  ShowBody(d, std::max(body, 0.0), callbacks);
  if (callbacks && !killed_) Fire(onUpdate);
  if (killed_) return false;
  // A callback may have made a sequence longer.
  bool atEnd = position_ >= FullDuration();
  if (atEnd && !completeFired_) {
    completeFired_ = true;
    if (callbacks) Fire(onComplete);
  } else if (!atEnd) {
    // Moving back from the end lets onComplete fire again the next time it is reached.
    completeFired_ = false;
  }
  return atEnd;
}

void TweenCore::ShowBody(double d, double body, bool callbacks) {
  int loop = 0;
  double fraction = 1;
  // With duration 2 and 3 loops, body 5 gives loop 2 at fraction 0.5. Body 6 would divide to loop
  // 3 at 0, so the end is pinned to loop 2 at fraction 1.
  if (d <= 0 || (loops_ > 0 && body >= d * loops_)) {
    loop = std::max(loops_, 1) - 1;
  } else {
    double loops = body / d;
    loop = static_cast<int>(loops);
    fraction = loops - loop;
  }
  bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  Render(loop, EaseValue(ease_, backwards ? 1 - fraction : fraction), callbacks);
}

void TweenCore::Advance(double delta) {
  double target = position_ + delta;
  bool atEnd = Goto(target, true);
  // A callback made a sequence longer than the playhead could go: take the rest of the step.
  if (!killed_ && !atEnd && position_ < target) atEnd = Goto(target, true);
  if (!killed_ && atEnd) Kill(false);
}

void TweenCore::FinishCurrentLoop() {
  if (loops_ >= 0) return;
  double d = Duration();
  double body = std::max(0.0, position_ - delay_);
  // Makes an endless tween finite, so that Kill has an end to go to: body 5 with duration 2
  // becomes 3 loops.
  loops_ = d > 0 ? static_cast<int>(std::floor(body / d)) + 1 : 1;
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (!TargetAlive()) {
    Drop();
    return;
  }
  if (complete) {
    FinishCurrentLoop();
    Goto(FullDuration(), true);
    if (killed_) return;
  }
  // Set before the children and onKill, so a Kill from inside either returns at once and onKill
  // can't run twice.
  killed_ = true;
  EndChildren(false);
  Fire(onKill);
}

void TweenCore::Drop() {
  if (killed_) return;
  killed_ = true;
  EndChildren(true);
}

int TweenCore::KillTarget(const void* key, bool complete) {
  if (killed_ || key_ != key) return 0;
  Kill(complete);
  return 1;
}

}  // namespace tl
