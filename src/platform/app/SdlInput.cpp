/*
 * Turns SDL events, one at a time, into raw input events on a queue. Translate sorts them by type:
 * mouse and touch become pointer events, keys are looked up in a table, and whatever is left goes
 * to the gamepad translator. The finger map is the state behind touches: an entry lives from a
 * finger's down to its up, so that moves and the up carry the pointer id the down was given.
 * Events therefore have to come in the order SDL delivered them.
 */
#include "platform/app/SdlInput.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tl {
namespace {

constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_R, Key::R},
    {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3},
    {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
};

// Searches the table from the top; a scancode that is not in it gives nullopt, and Keyboard then
// drops the event.
std::optional<Key> KeyOf(SDL_Scancode code) {
  for (auto [scancode, key] : kKeys)
    if (scancode == code) return key;
  return std::nullopt;
}

}  // namespace

void SdlInput::Translate(const SDL_Event& e, const PointerMapping& mapping, InputQueue& queue) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Mouse(e, mapping, queue);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Touch(e.tfinger, mapping, queue);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Keyboard(e.key, queue);
      break;
    default:
      gamepads_.Translate(e, queue);
  }
}

void SdlInput::Mouse(const SDL_Event& e, const PointerMapping& mapping, InputQueue& queue) {
  if (e.type == SDL_MOUSEMOTION) {
    // SDL marks mouse events made from a touch with this id. The finger events already report that
    // touch, so letting these through would add a second pointer for it.
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    queue.Push(InputEvent::PointerMove(
        kMousePointerId,
        mapping.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
    return;
  }
  // The left button presses; the others are not the game's.
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  // With 2 pixels per point and a drawable 1280 pixels high, window point (100, 40) becomes pixel
  // (200, 1200).
  Vec2 at = mapping.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  queue.Push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(kMousePointerId, at)
                                           : InputEvent::PointerUp(kMousePointerId, at));
}

// A finger already in the map keeps its id. With fingers on 0 and 1, lifting the first frees 0 for
// the next finger, while the other stays 1.
int SdlInput::PointerIdOf(SDL_FingerID finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  int id = 0;
  auto taken = [&](int candidate) {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == candidate; });
  };
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlInput::Touch(const SDL_TouchFingerEvent& e, const PointerMapping& mapping,
                     InputQueue& queue) {
  Vec2 at = mapping.FromTouch(e.x, e.y);
  if (e.type == SDL_FINGERDOWN) {
    queue.Push(InputEvent::PointerDown(PointerIdOf(e.fingerId), at));
    return;
  }
  auto it = fingers_.find(e.fingerId);
  if (it == fingers_.end()) return;  // a finger that went down before we were watching
  if (e.type == SDL_FINGERMOTION) {
    queue.Push(InputEvent::PointerMove(it->second, at));
    return;
  }
  // Queued before the erase, which invalidates the iterator and frees the id for another finger.
  queue.Push(InputEvent::PointerUp(it->second, at));
  fingers_.erase(it);
}

void SdlInput::Keyboard(const SDL_KeyboardEvent& e, InputQueue& queue) {
  // SDL repeats the down event while a key is held; dropping repeats leaves one KeyDown for each
  // press.
  if (e.repeat) return;
  std::optional<Key> key = KeyOf(e.keysym.scancode);
  if (!key) return;
  queue.Push(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
}

}  // namespace tl
