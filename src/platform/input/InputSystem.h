#pragma once
// Turns the raw events queued since the last frame into this frame's input state: pointers,
// keys and the gamepad. Runs first in the frame (system_order::kInput).
#include <bitset>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputQueue.h"
#include "platform/input/PointerState.h"
#include "platform/input/ScriptedInput.h"

namespace tl {

class InputSystem : public EngineSystem {
 public:
  InputQueue& Queue() { return queue_; }
  ScriptedInput& Script() { return script_; }

  void Input() override;
  // Losing focus lets go of everything held, so no key or finger stays stuck down.
  void AppPaused(bool paused) override;

  // The pointer the game follows: the mouse, or the touch that went down while no other
  // pointer was held (it stays primary until another press starts that way).
  const PointerState& Primary() const;
  const PointerState& Mouse() const { return mouse_; }
  // Touches down now, plus those that ended this frame.
  const std::vector<PointerState>& Touches() const { return touches_; }
  const PointerState* FindPointer(int id) const;
  // Pointer events of this frame in the order they happened (presses and releases within one
  // frame are both here), for the UI to route.
  const std::vector<InputEvent>& PointerEvents() const { return pointerEvents_; }

  bool KeyHeld(Key k) const { return Bit(keys_.held, k); }
  bool KeyDown(Key k) const { return Bit(keys_.down, k); }
  bool KeyUp(Key k) const { return Bit(keys_.up, k); }
  // Key downs of this frame; a key down and up within one frame still counts.
  bool AnyKeyDown() const { return keys_.down.any(); }

  Vec2 LeftStick() const { return stick_; }
  bool ButtonHeld(GamepadButton b) const { return Bit(buttons_.held, b); }
  bool ButtonDown(GamepadButton b) const { return Bit(buttons_.down, b); }
  bool ButtonUp(GamepadButton b) const { return Bit(buttons_.up, b); }

 private:
  template <size_t N>
  struct Switches {
    std::bitset<N> held, down, up;
    void BeginFrame() { down.reset(), up.reset(); }
    void Press(size_t i) {
      if (!held[i]) held[i] = down[i] = true;
    }
    void Release(size_t i) {
      if (held[i]) held[i] = false, up[i] = true;
    }
    void ReleaseAll() {
      up |= held;
      held.reset();
    }
  };
  template <size_t N, class E>
  static bool Bit(const std::bitset<N>& bits, E e) {
    auto i = static_cast<size_t>(e);
    return i < N && bits[i];
  }

  void BeginFrame();
  void Apply(const InputEvent& e);
  void ApplyPointer(const InputEvent& e);
  PointerState* Pointer(int id);
  PointerState& Touch(int id);
  void LetGoOfEverything();

  InputQueue queue_;
  ScriptedInput script_;
  PointerState mouse_;
  std::vector<PointerState> touches_;
  int primaryId_ = kMousePointerId;
  PointerState lastPrimaryTouch_;  // the primary touch after it ended, until the next press
  std::vector<InputEvent> pointerEvents_;
  Switches<kKeyCount> keys_;
  Switches<kGamepadButtonCount> buttons_;
  Vec2 stick_;
};

}  // namespace tl
