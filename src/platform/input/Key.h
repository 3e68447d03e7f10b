#pragma once
// The keys and gamepad buttons the game and its tools react to. Names are used by the
// automation protocol and by key bindings in data.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tl {

enum class Key : uint8_t {
  W,
  A,
  S,
  D,
  Q,
  E,
  R,
  P,
  M,
  Up,
  Down,
  Left,
  Right,
  Space,
  Escape,
  Enter,
  Backspace,
  Tab,
  LeftShift,
  F1,
  F2,
  F3,
  F4,
  F5,
  F11,
  F12,
  Count
};
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

enum class GamepadButton : uint8_t {
  South,
  East,
  West,
  North,
  Start,
  Back,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};
inline constexpr size_t kGamepadButtonCount = static_cast<size_t>(GamepadButton::Count);

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace tl
