#pragma once
// Input played from a script, for tests, bots and the automation protocol. Each command takes
// the next frame of the script's timeline (a move over several frames takes that many); the
// events reach the game through the same queue as the devices'. Commands can be chained:
//   script.Press({540, 300}).MoveTo({700, 300}, 10).Release();
#include <cstdint>
#include <deque>
#include <map>

#include "platform/input/InputQueue.h"

namespace tl {

class ScriptedInput {
 public:
  ScriptedInput& Press(Vec2 at, int pointer = 0);
  // Moves in equal steps, one per frame, from where the script last put the pointer.
  ScriptedInput& MoveTo(Vec2 to, int frames = 1, int pointer = 0);
  ScriptedInput& Release(int pointer = 0);
  ScriptedInput& Cancel(int pointer = 0);
  ScriptedInput& Tap(Vec2 at, int pointer = 0) { return Press(at, pointer).Release(pointer); }
  ScriptedInput& KeyDown(Key key) { return Add(InputEvent::KeyDown(key)); }
  ScriptedInput& KeyUp(Key key) { return Add(InputEvent::KeyUp(key)); }
  // Held for `frames` frames, let go in the next.
  ScriptedInput& HoldKey(Key key, int frames) { return KeyDown(key).Wait(frames - 1).KeyUp(key); }
  ScriptedInput& SetStick(Vec2 value) { return Add(InputEvent::Stick(value)); }
  ScriptedInput& ButtonDown(GamepadButton b) { return Add(InputEvent::ButtonDown(b)); }
  ScriptedInput& ButtonUp(GamepadButton b) { return Add(InputEvent::ButtonUp(b)); }
  ScriptedInput& Wait(int frames);

  // True when every scripted event has been played.
  bool Idle() const { return steps_.empty(); }
  void Clear() { steps_.clear(); }

  // Called once per input phase: pushes the events due in this frame.
  void PlayFrame(InputQueue& queue);

 private:
  struct Step {
    uint64_t frame;
    InputEvent event;
  };
  ScriptedInput& Add(const InputEvent& event);
  Vec2 LastPosition(int pointer) const;

  std::deque<Step> steps_;
  uint64_t frame_ = 0;             // frames played so far
  uint64_t cursor_ = 0;            // frame the next command lands in
  std::map<int, Vec2> positions_;  // where the script has put each pointer
};

}  // namespace tl
