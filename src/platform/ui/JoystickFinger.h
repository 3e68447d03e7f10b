#pragma once
// Holds the on-screen joystick the way a finger does: a scripted press low in its area, then
// drags to the wanted direction. Used by the automation protocol and the autoplayer.
#include "platform/math/Vec.h"
#include "platform/math/Rect.h"

namespace tl {

class ScriptedInput;

class JoystickFinger {
 public:
  static constexpr int kPointer = 7;  // a touch id of its own, apart from taps

  explicit JoystickFinger(ScriptedInput& input) : input_(input) {}
  // Direction in [-1, 1] per axis (longer ones are shortened). False when no joystick is
  // enabled or it lacks its rect or background.
  bool Hold(Vec2 direction);
  void Release();
  bool Held() const { return held_; }
  // Where the finger lands in the joystick's area (screen pixels).
  static Vec2 PressPoint(Rect area);
  static constexpr float kPressHeight = 0.25f;  // of the area's height, from its bottom

 private:
  ScriptedInput& input_;
  bool held_ = false;
  Vec2 centre_;
};

}  // namespace tl
