/*
 * Keeps the live behaviours in a vector in joining order and calls one hook over them per pass. A
 * behaviour remembers its own index, so leaving just nulls its slot, and the gaps are closed when
 * the outermost pass ends. Joining also queues a behaviour for OnStart, and passes skip it until
 * RunPendingStarts has marked it started.
 */
#include "platform/core/FrameList.h"

#include <algorithm>

#include "platform/core/Behaviour.h"

namespace tl {

void FrameList::Join(Behaviour& b) {
  b.frameSlot_ = static_cast<int>(live_.size());
  live_.push_back(&b);
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
}

void FrameList::Leave(Behaviour& b) {
  if (b.frameSlot_ < 0) return;
  live_[static_cast<size_t>(b.frameSlot_)] = nullptr;
  b.frameSlot_ = -1;
  dirty_ = true;
}

void FrameList::RunPendingStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    // Swapping the queue out lets OnStart queue more behaviours while this batch is walked; the
    // outer loop picks them up.
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      b->startQueued_ = false;
      // A behaviour inactive by now loses its place, but with startQueued_ cleared a later Join
      // queues it again.
      if (!b->IsActiveAndEnabled() || b->started_) continue;
      b->started_ = true;
      b->OnStart();
    }
  }
}

void FrameList::EveryFrame() { ForEach(&Behaviour::EveryFrame, Behaviour::kIdleEveryFrame); }
void FrameList::LateInFrame() { ForEach(&Behaviour::LateInFrame, Behaviour::kIdleLateInFrame); }
void FrameList::EveryPhysicsStep() {
  ForEach(&Behaviour::EveryPhysicsStep, Behaviour::kIdleEveryPhysicsStep);
}

void FrameList::ForEach(void (Behaviour::*hook)(), unsigned char idleFlag) {
  ++depth_;
  size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = live_[i];
    if (b && b->started_ && !(b->idleHooks_ & idleFlag)) (b->*hook)();
  }
  // A hook may start a nested pass, which must not shift the indices the outer one is using.
  if (--depth_ == 0) Compact();
}

// Leaving only clears the slot; the list closes its gaps once per pass, so a frame in which
// hundreds of bullets and effects go away costs one sweep, not one per leaver.
void FrameList::Compact() {
  if (!dirty_) return;
  std::erase(live_, nullptr);
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->frameSlot_ = static_cast<int>(i);
  dirty_ = false;
}

size_t FrameList::Count() const {
  return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](auto* b) { return b; }));
}

std::vector<Ref<Behaviour>> FrameList::Snapshot() const {
  std::vector<Ref<Behaviour>> out;
  out.reserve(live_.size());
  for (Behaviour* b : live_)
    if (b) out.emplace_back(b);
  return out;
}

}  // namespace tl
