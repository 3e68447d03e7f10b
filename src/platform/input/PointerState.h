#pragma once
// What one pointer (the mouse or a touch) does in the current frame.
#include "platform/input/InputEvent.h"

namespace tl {

struct PointerState {
  int id = kMousePointerId;
  Vec2 position;
  Vec2 delta;              // movement during this frame
  Vec2 pressPosition;      // where the current or last press began
  bool pressed = false;    // went down this frame
  bool held = false;       // is down now
  bool released = false;   // went up (or was cancelled) this frame
  bool cancelled = false;  // the last press ended by a cancel
};

}  // namespace tl
