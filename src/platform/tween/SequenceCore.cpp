/*
 * Plays a timeline by sweeping its entries between the playhead's old and new times. Render()
 * turns eased progress into a time, EnterLoop() first finishes the old loop when the number
 * changes, and Visit() decides what a step touches. Insert() claims a child through SetParent(),
 * and the destructor releases it.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tl {

SequenceCore::SequenceCore() : TweenCore(0, Ease::Linear) {}

SequenceCore::~SequenceCore() {
  // Children are shared and may outlive the sequence, so their parent pointer must be cleared.
  for (Entry& e : entries_)
    if (e.tween) e.tween->SetParent(nullptr);
}

bool SequenceCore::CanAdopt(const std::shared_ptr<TweenCore>& tween) const {
  if (Killed() || !tween || tween->Killed()) return false;
  if (tween->IsNested()) {
    Log::Warning("Sequence: the tween already belongs to a sequence");
    return false;
  }
  if (HasAncestor(tween.get())) {
    Log::Warning("Sequence: a sequence cannot contain itself");
    return false;
  }
  return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (!CanAdopt(tween)) return false;
  // Duration() is the largest End(), so every child needs a finite length.
  if (tween->Loops() < 0) {
    Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
    tween->SetLoops(1, LoopType::Restart);
  }
  tween->SetParent(this);
  Add({std::max(0.0, at), 0, tween, nullptr});
  return true;
}

void SequenceCore::AppendInterval(double seconds) {
  Add({Duration(), std::max(0.0, seconds), nullptr, nullptr});
}

void SequenceCore::PrependInterval(double seconds) {
  double shift = std::max(0.0, seconds);
  // Prepending 1 second moves entries at 0 and 0.5 to 1 and 1.5; lastStart_ becomes 0, so a
  // following Join() starts with the gap.
  for (Entry& e : entries_) e.at += shift;
  Add({0, shift, nullptr, nullptr});
}

void SequenceCore::AppendCallback(Callback callback) {
  if (callback) Add({Duration(), 0, nullptr, std::move(callback)});
}

void SequenceCore::Add(Entry entry) {
  if (Killed()) return;
  lastStart_ = entry.at;
  entries_.push_back(std::move(entry));
}

double SequenceCore::Duration() const {
  double d = 0;
  for (const Entry& e : entries_) d = std::max(d, e.End());
  return d;
}

int SequenceCore::KillTarget(const void* key, bool complete) {
  int killed = TweenCore::KillTarget(key, complete);
  // The index and the copied pointer stay valid even if killing a child adds entries.
  for (size_t i = 0; i < entries_.size() && !Killed(); ++i)
    if (std::shared_ptr<TweenCore> child = entries_[i].tween)
      killed += child->KillTarget(key, complete);
  return killed;
}

void SequenceCore::EndChildren(bool silent) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::shared_ptr<TweenCore> child = entries_[i].tween;
    if (!child) continue;
    if (silent) {
      child->Drop();
    } else {
      child->Kill(false);
    }
  }
}

void SequenceCore::Render(int loop, double eased, bool callbacks) {
  double d = Duration();
  if (playhead_ >= 0 && loop != lastLoop_) EnterLoop(loop, d, callbacks);
  lastLoop_ = loop;
  Sweep(playhead_, std::clamp(eased * d, 0.0, d), callbacks);
}

// Plays the rest of the last loop, then sets the playhead where the new loop begins: yoyo turns
// around, restart rewinds silently to the start.
void SequenceCore::EnterLoop(int loop, double duration, bool callbacks) {
  bool yoyo = Looping() == LoopType::Yoyo;
  // With duration 2, even yoyo loops end at 2 and odd ones at 0.
  double legEnd = yoyo && lastLoop_ % 2 ? 0 : duration;
  Sweep(playhead_, legEnd, callbacks);
  if (yoyo) {
    // Going from loop 0 to 1 this sweep has no length; skipping to loop 2 it runs back to 0, where
    // that loop begins.
    Sweep(legEnd, loop % 2 ? duration : 0, callbacks);
  } else {
    Sweep(legEnd, 0, false);
    // Below 0 again, so that a callback at time 0 counts as crossed in the new loop.
    playhead_ = -1;
  }
}

void SequenceCore::Sweep(double from, double to, bool callbacks) {
  if (to >= from) {
    for (size_t i = 0; i < entries_.size() && !Killed(); ++i) Visit(i, from, to, callbacks);
  } else {
    for (size_t i = entries_.size(); i-- > 0 && !Killed();) Visit(i, from, to, callbacks);
  }
  playhead_ = to;
}

// A callback fires when the playhead crosses its time; a child is shown when the playhead's
// path overlaps its span. Entries are copied out: callbacks may add to the sequence.
void SequenceCore::Visit(size_t index, double from, double to, bool callbacks) {
  const Entry& e = entries_[index];
  double at = e.at;
  bool forward = to >= from;
  if (e.callback) {
    // One end is open, so steps 0.5 to 1 and 1 to 1.5 fire a callback at 1 once.
    bool crossed = forward ? from < at && at <= to : to <= at && at < from;
    if (!crossed || !callbacks) return;
    Callback callback = e.callback;
    Fire(callback);
    return;
  }
  std::shared_ptr<TweenCore> child = e.tween;
  if (!child || child->Killed()) return;
  double end = e.End();
  bool touched = forward ? at <= to && end > from : at < from && end >= to;
  // A step from 1.5 to 3 over a child spanning 1 to 2 clamps to 1, leaving the child at its end.
  if (touched) child->Goto(std::clamp(to - at, 0.0, end - at), callbacks);
}

}  // namespace tl
