/*
 * Answers input queries by looking up the current engine's InputSystem afresh on each call, so
 * nothing here caches a system that may come or go. Queries read state that InputSystem::Input()
 * has already built, while Push only queues an event, which shows in the queries after the next
 * input phase.
 */
#include "platform/input/Input.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace tl {
namespace {
// The fallbacks are returned by reference, so they need static storage; a local would dangle.
const PointerState kNoPointer{};
const std::vector<PointerState> kNoTouches;
}  // namespace

InputSystem* Input::System() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

bool Input::GetKey(Key key) {
  InputSystem* s = System();
  return s && s->KeyHeld(key);
}

bool Input::GetKeyDown(Key key) {
  InputSystem* s = System();
  return s && s->KeyDown(key);
}

bool Input::GetKeyUp(Key key) {
  InputSystem* s = System();
  return s && s->KeyUp(key);
}

const PointerState& Input::Pointer() {
  InputSystem* s = System();
  return s ? s->Primary() : kNoPointer;
}

const std::vector<PointerState>& Input::Touches() {
  InputSystem* s = System();
  return s ? s->Touches() : kNoTouches;
}

Vec2 Input::GamepadLeftStick() {
  InputSystem* s = System();
  return s ? s->LeftStick() : Vec2{};
}

bool Input::GetButton(GamepadButton button) {
  InputSystem* s = System();
  return s && s->ButtonHeld(button);
}

bool Input::GetButtonDown(GamepadButton button) {
  InputSystem* s = System();
  return s && s->ButtonDown(button);
}

void Input::Push(const InputEvent& event) {
  if (InputSystem* s = System()) {
    s->Queue().Push(event);
    return;
  }
  // Devices may push many events a frame, so only the first dropped one is logged in the life of
  // the process.
  static bool warned = false;
  if (!std::exchange(warned, true)) Log::Warning("input arrives but no input system is installed");
}

ScriptedInput& Input::Script() {
  if (InputSystem* s = System()) return s->Script();
  // Nothing would ever play it; say so rather than crash the caller.
  Log::Error("input is scripted but no input system is installed");
  // Static so that chained calls on the returned reference stay valid after this function ends.
  static ScriptedInput unplayed;
  return unplayed;
}

}  // namespace tl
