#pragma once
// Raw events waiting for the next input phase. Device layers push from the main thread at any
// time; the input system takes them all at the start of a frame, in the order they came.
#include <vector>

#include "platform/input/InputEvent.h"

namespace tl {

class InputQueue {
 public:
  void Push(const InputEvent& event) { events_.push_back(event); }
  bool Empty() const { return events_.empty(); }
  // Hands over the queued events and leaves the queue empty.
  std::vector<InputEvent> Take() {
    std::vector<InputEvent> out;
    out.swap(events_);
    return out;
  }

 private:
  std::vector<InputEvent> events_;
};

}  // namespace tl
