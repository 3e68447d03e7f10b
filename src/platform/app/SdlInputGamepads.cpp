/*
 * Opens game controllers as SDL announces them and merges their events into one gamepad on the
 * queue. Buttons are queued as they happen, while the stick's axes and the held d-pad directions
 * are only stored; Flush combines the two and queues a stick event if the result differs from the
 * last one sent. The controllers all write to the same stick and d-pad state, so the latest event
 * wins.
 */
#include "platform/app/SdlInputGamepads.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Log.h"

namespace tl {
namespace {

constexpr std::pair<SDL_GameControllerButton, GamepadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};

std::optional<GamepadButton> ButtonOf(Uint8 button) {
  for (auto [sdl, ours] : kButtons)
    if (sdl == button) return ours;
  return std::nullopt;
}

// A Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp brings it back to
// exactly -1.
float AxisValue(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

}  // namespace

SdlInputGamepads::SdlInputGamepads() {
  // Remembered so that the destructor quits the subsystem only if this start succeeded; SDL counts
  // the starts and quits.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::Warning("Gamepads are not available: {}", SDL_GetError());
}

SdlInputGamepads::~SdlInputGamepads() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputGamepads::Translate(const SDL_Event& e, InputQueue& queue) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(e.cdevice.which, queue);
      break;
    case SDL_CONTROLLERAXISMOTION:
      Axis(e.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(e.cbutton, queue);
      break;
    default:
      break;
  }
}

// The added event carries a device index, which can change as pads come and go. The map is keyed
// by the instance id instead, which is what the removed event carries.
void SdlInputGamepads::Added(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning("Cannot open gamepad {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (open_.contains(id)) {
    // Opening an open controller again only raises its reference count, so this close returns the
    // extra reference and the stored pointer stays valid.
    SDL_GameControllerClose(controller);  // SDL also announces pads open at start-up
    return;
  }
  open_[id] = controller;
  Log::Info("Gamepad connected: {}", SDL_GameControllerName(controller));
}

void SdlInputGamepads::Removed(SDL_JoystickID id, InputQueue& queue) {
  auto it = open_.find(id);
  // A pad that could not be opened was never stored, so its removal changes nothing.
  if (it == open_.end()) return;
  Log::Info("Gamepad disconnected: {}", SDL_GameControllerName(it->second));
  SDL_GameControllerClose(it->second);
  open_.erase(it);
  // Whatever it held is let go; another pad's next move takes over.
  queue.Push(InputEvent::GamepadLost());
  // The sent value is cleared along with the stick, so the next Flush sees no change and adds no
  // stick event after GamepadLost unless something has moved since.
  leftStick_ = sent_ = {};
  std::fill(std::begin(dpad_), std::end(dpad_), false);
}

void SdlInputGamepads::Axis(const SDL_ControllerAxisEvent& e) {
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) leftStick_.x = AxisValue(e.value);
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) leftStick_.y = -AxisValue(e.value);  // SDL's y is down
}

void SdlInputGamepads::Button(const SDL_ControllerButtonEvent& e, InputQueue& queue) {
  std::optional<GamepadButton> button = ButtonOf(e.button);
  if (!button) return;
  bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  queue.Push(down ? InputEvent::ButtonDown(*button) : InputEvent::ButtonUp(*button));
  // Relies on the four d-pad enumerators being consecutive, in the order of dpad_: up, down, left,
  // right. Left then gives 2.
  int dpad = static_cast<int>(*button) - static_cast<int>(GamepadButton::DPadUp);
  if (dpad >= 0 && dpad < 4) dpad_[dpad] = down;
}

Vec2 SdlInputGamepads::Stick() const {
  // Opposite directions cancel, so left and right together count as no d-pad and the stick is
  // used. Up and right give (1, 1), normalized to about (0.71, 0.71), so a diagonal is no stronger
  // than a straight push.
  Vec2 dpad{static_cast<float>(dpad_[3] - dpad_[2]), static_cast<float>(dpad_[0] - dpad_[1])};
  return dpad == Vec2{} ? leftStick_ : dpad.Normalized();
}

void SdlInputGamepads::Flush(InputQueue& queue) {
  Vec2 stick = Stick();
  if (stick == sent_) return;
  sent_ = stick;
  queue.Push(InputEvent::Stick(stick));
}

}  // namespace tl
