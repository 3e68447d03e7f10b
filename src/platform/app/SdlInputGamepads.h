#pragma once
// Private to the app: every game controller SDL knows, opened as it is plugged in and closed as it
// goes. Any of them drives the one gamepad the game sees: its buttons, and the stick from the
// left stick or, while it is held, the d-pad. SDL loads its own controller database plus the
// SDL_GAMECONTROLLERCONFIG(_FILE) mappings from the environment when it starts.
#include <SDL.h>

#include <map>

#include "platform/input/InputQueue.h"

namespace tl {

class SdlInputGamepads {
 public:
  SdlInputGamepads();
  ~SdlInputGamepads();
  SdlInputGamepads(const SdlInputGamepads&) = delete;
  SdlInputGamepads& operator=(const SdlInputGamepads&) = delete;

  // Acts on the controllers' events and ignores the others.
  void Translate(const SDL_Event& event, InputQueue& queue);
  // Queues the stick when it moved since the last call.
  void Flush(InputQueue& queue);

 private:
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID id, InputQueue& queue);
  void Axis(const SDL_ControllerAxisEvent& e);
  void Button(const SDL_ControllerButtonEvent& e, InputQueue& queue);
  Vec2 Stick() const;

  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  Vec2 leftStick_;
  bool dpad_[4] = {};  // held: up, down, left, right
  Vec2 sent_;
};

}  // namespace tl
