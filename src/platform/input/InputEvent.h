#pragma once
// One raw input happening, as a device layer (the window's event pump, a scripted source)
// reports it. Positions are screen pixels with the origin at the bottom left.
#include "platform/input/Key.h"
#include "platform/math/Vec.h"

namespace tl {

// The mouse is one pointer among the touches; touches use ids from 0.
inline constexpr int kMousePointerId = -1;

struct InputEvent {
  enum class Type : uint8_t {
    PointerDown,
    PointerMove,  // the mouse also moves while no button is held
    PointerUp,
    PointerCancel,  // the press ends without counting as a release (no click)
    KeyDown,
    KeyUp,
    GamepadStick,  // the left stick's position, each axis in [-1, 1], +y up
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadDisconnected,
    FocusLost,  // everything held is let go
  };

  Type type = Type::PointerMove;
  int pointerId = kMousePointerId;
  Vec2 position;  // pointer events: where; stick: the stick's value
  Key key = Key::Count;
  GamepadButton button = GamepadButton::Count;

  static InputEvent Pointer(Type type, int id, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = at;
    return e;
  }
  static InputEvent PointerDown(int id, Vec2 at) { return Pointer(Type::PointerDown, id, at); }
  static InputEvent PointerMove(int id, Vec2 at) { return Pointer(Type::PointerMove, id, at); }
  static InputEvent PointerUp(int id, Vec2 at) { return Pointer(Type::PointerUp, id, at); }
  static InputEvent PointerCancel(int id, Vec2 at) { return Pointer(Type::PointerCancel, id, at); }
  static InputEvent OfKey(Type type, Key k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    return e;
  }
  static InputEvent KeyDown(Key k) { return OfKey(Type::KeyDown, k); }
  static InputEvent KeyUp(Key k) { return OfKey(Type::KeyUp, k); }
  static InputEvent OfButton(Type type, GamepadButton b) {
    InputEvent e;
    e.type = type;
    e.button = b;
    return e;
  }
  static InputEvent ButtonDown(GamepadButton b) { return OfButton(Type::GamepadButtonDown, b); }
  static InputEvent ButtonUp(GamepadButton b) { return OfButton(Type::GamepadButtonUp, b); }
  static InputEvent Stick(Vec2 value) {
    InputEvent e;
    e.type = Type::GamepadStick;
    e.position = value;
    return e;
  }
  static InputEvent Of(Type type) {
    InputEvent e;
    e.type = type;
    return e;
  }
  static InputEvent GamepadLost() { return Of(Type::GamepadDisconnected); }
  static InputEvent FocusLost() { return Of(Type::FocusLost); }

  bool IsPointer() const { return type <= Type::PointerCancel; }
};

}  // namespace tl
