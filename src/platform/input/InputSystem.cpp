/*
 * Builds one frame's input state from queued events. Input() first clears the edges of the
 * previous frame, then lets the script add its due events behind those the devices queued, and
 * applies them all in order. Pointer events go through ApplyPointer, which updates the state and
 * also records the accepted ones for PointerEvents(). The pressed, released and delta values last
 * until the next BeginFrame, so readers must run after Input() in the frame.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/math/MathUtil.h"

namespace tl {

void InputSystem::Input() {
  BeginFrame();
  script_.PlayFrame(queue_);
  for (const InputEvent& e : queue_.Take()) Apply(e);
}

// The release is queued, not done here: it takes effect in the next Input(), after events that
// were already waiting.
void InputSystem::AppPaused(bool paused) {
  if (paused) queue_.Push(InputEvent::FocusLost());
}

void InputSystem::BeginFrame() {
  auto settle = [](PointerState& p) {
    p.pressed = p.released = false;
    p.delta = {};
  };
  // Must run before the erase below, which drops this touch. The copy lets Primary() go on giving
  // its last position, and settling it keeps the release from being seen in a second frame.
  for (const PointerState& t : touches_)
    if (!t.held && t.id == primaryId_) settle(lastPrimaryTouch_ = t);
  // A touch that ended in frame 7 is still listed during 7, with released set, and goes at the
  // start of 8.
  std::erase_if(touches_, [](const PointerState& p) { return !p.held; });
  settle(mouse_);
  for (PointerState& t : touches_) settle(t);
  pointerEvents_.clear();
  keys_.BeginFrame();
  buttons_.BeginFrame();
}

const PointerState& InputSystem::Primary() const {
  const PointerState* p = FindPointer(primaryId_);
  return p ? *p : lastPrimaryTouch_;
}

const PointerState* InputSystem::FindPointer(int id) const {
  if (id == kMousePointerId) return &mouse_;
  for (const PointerState& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

PointerState* InputSystem::Pointer(int id) { return const_cast<PointerState*>(FindPointer(id)); }

// Adding a touch can reallocate touches_, so pointers and references to other touches must not be
// kept across this call.
PointerState& InputSystem::Touch(int id) {
  if (PointerState* p = Pointer(id)) return *p;
  PointerState& t = touches_.emplace_back();
  t.id = id;
  return t;
}

void InputSystem::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      // The bitset index is unchecked, so out-of-range values such as the default Key::Count are
      // dropped first.
      if (static_cast<size_t>(e.key) < kKeyCount) keys_.Press(static_cast<size_t>(e.key));
      break;
    case T::KeyUp:
      if (static_cast<size_t>(e.key) < kKeyCount) keys_.Release(static_cast<size_t>(e.key));
      break;
    case T::GamepadButtonDown:
      if (static_cast<size_t>(e.button) < kGamepadButtonCount)
        buttons_.Press(static_cast<size_t>(e.button));
      break;
    case T::GamepadButtonUp:
      if (static_cast<size_t>(e.button) < kGamepadButtonCount)
        buttons_.Release(static_cast<size_t>(e.button));
      break;
    case T::GamepadStick:
      stick_ = {Clamp(e.position.x, -1.0f, 1.0f), Clamp(e.position.y, -1.0f, 1.0f)};
      break;
    case T::GamepadDisconnected:
      buttons_.ReleaseAll();
      stick_ = {};
      break;
    case T::FocusLost:
      LetGoOfEverything();
      break;
    default:
      ApplyPointer(e);
  }
}

void InputSystem::ApplyPointer(const InputEvent& e) {
  using T = InputEvent::Type;
  PointerState* p = e.type == T::PointerDown ? &Touch(e.pointerId) : Pointer(e.pointerId);
  if (!p) return;  // a move or release of a touch that never went down
  if (e.type == T::PointerDown && p->held) {
    // The device lost a release; end the old press first so every press has one ending.
    ApplyPointer(InputEvent::PointerCancel(e.pointerId, p->position));
  }
  bool ending = e.type == T::PointerUp || e.type == T::PointerCancel;
  if (ending && !p->held) return;
  if (e.type == T::PointerMove && !p->held && e.pointerId != kMousePointerId) return;

  // Movement adds up over the frame: moves from x 10 to 14 and then 20 give 4 + 6 = 10. A press
  // resets it below, so the jump to a new press position does not count as movement.
  p->delta += e.position - p->position;
  p->position = e.position;
  if (e.type == T::PointerDown) {
    // Checked before this pointer is marked held, or it would count itself and never become
    // primary.
    bool othersHeld = mouse_.held || std::any_of(touches_.begin(), touches_.end(),
                                                 [](const PointerState& t) { return t.held; });
    if (!othersHeld) primaryId_ = e.pointerId;
    p->delta = {};
    p->pressPosition = e.position;
    p->pressed = p->held = true;
    p->cancelled = false;
  } else if (ending) {
    p->held = false;
    p->released = true;
    p->cancelled = e.type == T::PointerCancel;
  }
  pointerEvents_.push_back(e);
}

void InputSystem::LetGoOfEverything() {
  // Ending presses through ApplyPointer also records a cancel in pointerEvents_, so readers of the
  // events see the press end.
  if (mouse_.held) ApplyPointer(InputEvent::PointerCancel(kMousePointerId, mouse_.position));
  std::vector<PointerState> touches = touches_;
  for (const PointerState& t : touches)
    if (t.held) ApplyPointer(InputEvent::PointerCancel(t.id, t.position));
  keys_.ReleaseAll();
  buttons_.ReleaseAll();
  stick_ = {};
}

}  // namespace tl
