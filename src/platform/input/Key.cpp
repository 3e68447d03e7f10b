/*
 * Converts keys and gamepad buttons to names and back, using one table for each enum with the
 * enumerator's value as the index.
 */
#include "platform/input/Key.h"

#include <array>

namespace tl {
namespace {

// The order must match enum Key. An extra name fails to compile, but a missing one leaves an empty
// name at the end and no error.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "W",         "A",    "S",    "D",     "Q",     "E",      "R",     "P",         "M",
    "Up",        "Down", "Left", "Right", "Space", "Escape", "Enter", "Backspace", "Tab",
    "LeftShift", "F1",   "F2",   "F3",    "F4",    "F5",     "F11",   "F12"};

constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "South",        "East",          "West",   "North",    "Start",    "Back",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

// A linear search with exact, case-sensitive matching: "East" is at index 1 and gives
// GamepadButton::East, while "east" gives nullopt.
template <class E, size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

// Count and anything above it give "Unknown", which KeyFromName does not turn back into a key.
std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kKeyCount ? kKeyNames[i] : "Unknown";
}

std::optional<Key> KeyFromName(std::string_view name) { return FromName<Key>(kKeyNames, name); }

std::string_view GamepadButtonName(GamepadButton button) {
  auto i = static_cast<size_t>(button);
  return i < kGamepadButtonCount ? kButtonNames[i] : "Unknown";
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  return FromName<GamepadButton>(kButtonNames, name);
}

}  // namespace tl
