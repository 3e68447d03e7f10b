#pragma once
// Holds the on-screen joystick the way a finger does: a scripted press in the middle of its
// area, then drags to the wanted direction. Used by the automation protocol and the autoplayer.
#include "platform/math/Vec.h"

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

 private:
  ScriptedInput& input_;
  bool held_ = false;
  Vec2 centre_;
};

}  // namespace tl
