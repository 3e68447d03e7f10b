#pragma once
// Private to the app: SDL's input events as the engine's raw input. Mouse and touches become
// pointers in drawable pixels with the origin at the bottom left (SDL's y runs down, in window
// points); keys go by their place on the keyboard (scancodes), so WASD works on any layout.
#include <SDL.h>

#include <map>

#include "platform/app/SdlInputGamepads.h"
#include "platform/input/InputQueue.h"

namespace tl {

// From window points to screen pixels.
struct PointerMapping {
  Vec2 pixelsPerPoint{1, 1};
  Vec2 drawable;  // pixels
  Vec2 FromWindow(float x, float y) const {
    return {x * pixelsPerPoint.x, drawable.y - y * pixelsPerPoint.y};
  }
  // Touch positions are fractions of the window.
  Vec2 FromTouch(float x, float y) const { return {x * drawable.x, (1 - y) * drawable.y}; }
};

class SdlInput {
 public:
  // Queues what the event means as input, if anything.
  void Translate(const SDL_Event& event, const PointerMapping& mapping, InputQueue& queue);
  // Ends a batch of events: the gamepad stick is queued once, where it ended up.
  void Flush(InputQueue& queue) { gamepads_.Flush(queue); }

 private:
  void Mouse(const SDL_Event& e, const PointerMapping& mapping, InputQueue& queue);
  void Touch(const SDL_TouchFingerEvent& e, const PointerMapping& mapping, InputQueue& queue);
  void Keyboard(const SDL_KeyboardEvent& e, InputQueue& queue);
  // Touches take the lowest free pointer id, from 0.
  int PointerIdOf(SDL_FingerID finger);

  SdlInputGamepads gamepads_;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace tl
