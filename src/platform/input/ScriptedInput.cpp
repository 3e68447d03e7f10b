/*
 * Places scripted commands on a timeline of frames and feeds the due ones to the input queue, one
 * PlayFrame per frame. Steps are added in rising frame order, so playback only has to look at the
 * front.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace tl {

ScriptedInput& ScriptedInput::Add(const InputEvent& event) {
  // A script that has run dry resumes at the present: with frame_ 10 and cursor_ 3, the step lands
  // in frame 10.
  cursor_ = std::max(cursor_, frame_);
  steps_.push_back({cursor_++, event});
  return *this;
}

Vec2 ScriptedInput::LastPosition(int pointer) const {
  auto it = positions_.find(pointer);
  return it != positions_.end() ? it->second : Vec2{};
}

ScriptedInput& ScriptedInput::Press(Vec2 at, int pointer) {
  positions_[pointer] = at;
  return Add(InputEvent::PointerDown(pointer, at));
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 to, int frames, int pointer) {
  frames = std::max(1, frames);
  Vec2 from = LastPosition(pointer);
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    // From x 0 to 100 in 4 frames gives 25, 50, 75 and 100; the last step uses the target itself
    // to avoid rounding.
    Add(InputEvent::PointerMove(pointer, i == frames ? to : from + (to - from) * t));
  }
  positions_[pointer] = to;
  return *this;
}

ScriptedInput& ScriptedInput::Release(int pointer) {
  return Add(InputEvent::PointerUp(pointer, LastPosition(pointer)));
}

ScriptedInput& ScriptedInput::Cancel(int pointer) {
  return Add(InputEvent::PointerCancel(pointer, LastPosition(pointer)));
}

ScriptedInput& ScriptedInput::Wait(int frames) {
  cursor_ = std::max(cursor_, frame_) + static_cast<uint64_t>(std::max(0, frames));
  return *this;
}

void ScriptedInput::PlayFrame(InputQueue& queue) {
  while (!steps_.empty() && steps_.front().frame <= frame_) {
    queue.Push(steps_.front().event);
    steps_.pop_front();
  }
  ++frame_;
}

}  // namespace tl
