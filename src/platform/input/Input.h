#pragma once
// The game's view of this frame's input. Reads the engine's InputSystem; without one installed
// every query reads as no input.
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/PointerState.h"

namespace tl {

class InputSystem;
class ScriptedInput;

class Input {
 public:
  static InputSystem* System();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // The primary pointer (see InputSystem::Primary).
  static const PointerState& Pointer();
  static bool PointerPressed() { return Pointer().pressed; }
  static bool PointerHeld() { return Pointer().held; }
  static bool PointerReleased() { return Pointer().released; }
  static Vec2 PointerPosition() { return Pointer().position; }
  static Vec2 PointerDelta() { return Pointer().delta; }
  static const std::vector<PointerState>& Touches();

  static Vec2 GamepadLeftStick();
  static bool GetButton(GamepadButton button);
  static bool GetButtonDown(GamepadButton button);

  // Raw events for the next frame; dropped with a warning when no input system is installed.
  static void Push(const InputEvent& event);
  // The scripted source of the installed input system.
  static ScriptedInput& Script();
};

}  // namespace tl
