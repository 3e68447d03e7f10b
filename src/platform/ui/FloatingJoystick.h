#pragma once
// The on-screen stick. A press in its rect places the background under the finger; the handle
// follows the finger up to the radius, and past it the background is dragged along. Keys
// (WASD, arrows) and the gamepad's left stick (or pad) drive the same outputs: the source used
// last drives them, and the visuals show only while a finger does. Outputs within the dead
// zone read as zero.
//
// The background and handle are child rects whose centres the joystick places; the radius is
// half the background's width times handleRange. OnPressed is raised on every press of a
// finger, and when keys or the pad start being pushed; OnReleased when that press ends.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/ui/PointerHandler.h"

namespace tl {

template <class T>
class Fields;
class InputSystem;
class RectTransform;

class FloatingJoystick : public PointerHandler {
 public:
  enum class Source { None, Touch, Keys, Gamepad };

  static void Describe(Fields<FloatingJoystick>& f);
  // The joystick enabled last that is still enabled; null when none.
  static FloatingJoystick* Current();
  // Reads keys and pad into every enabled joystick; the UI system calls it after routing the
  // frame's pointer events.
  static void UpdateAll(const InputSystem& input);

  void WhenEnabled() override;
  void WhenDisabled() override;

  float Horizontal() const { return output_.x; }
  float Vertical() const { return output_.y; }
  Vec2 Direction() const { return output_; }
  Source ActiveSource() const { return source_; }
  bool VisualsShown() const { return visualsShown_; }

  void OnPointerDown(const UIPointerEvent& e) override;
  void OnPointerDrag(const UIPointerEvent& e) override;
  void OnPointerUp(const UIPointerEvent& e) override;

  Event<> OnPressed;
  Event<> OnReleased;

  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  float handleRange = 1;
  float deadZone = 0.15f;  // of the radius (and of the pad stick's full throw)
  bool useKeys = true;
  bool useGamepad = true;

 private:
  static constexpr int kNoTouch = -1000;

  void ReadDevices(const InputSystem& input);
  // Raises OnPressed or OnReleased when `held` changed; false when a handler destroyed us.
  bool Edge(bool& was, bool held);
  void Follow(Vec2 point);
  float RadiusPixels();
  Vec2 DeadZoned(Vec2 value) const;
  void ChooseOutput();
  void ShowVisuals(bool show);
  void PlaceVisuals();
  void Reset();

  int touchId_ = kNoTouch;
  Vec2 center_;  // of the background, screen pixels
  Vec2 finger_;
  Vec2 touchValue_, keysValue_, padValue_;
  bool keysHeld_ = false, padHeld_ = false;
  Source source_ = Source::None;
  Vec2 output_;
  bool visualsShown_ = false;
};

}  // namespace tl
