#pragma once
// A button clicks when a press that began on it is released over it. While pressed its target
// graphic is drawn with the pressed tint and scale; while not interactable, with the disabled
// tint (the renderer applies both).
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/ui/PointerHandler.h"

namespace tl {

template <class T>
class Fields;
class Graphic;
class SceneObject;

// A method that designer data binds to a click: by component type and method name, as
// described in the type registry, with an optional argument written as text.
struct ButtonCall {
  static void Describe(Fields<ButtonCall>& f);
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  std::string argument;
};

class Button : public PointerHandler {
 public:
  static void Describe(Fields<Button>& f);

  // Raised when any button takes a press: the interface's press sound.
  static Event<>& OnAnyPress();

  void OnCreate() override;
  void WhenDisabled() override;

  // Runs the click as a player's press would: only while the button takes presses.
  // Subscribers of OnClick run first, then the calls bound in data.
  bool Click();
  // Held by a pointer that is over it.
  bool IsPressed() const { return pressId_ != kNotPressed && over_; }
  bool IsInteractable() const { return AcceptsPresses(); }
  Color Tint() const;
  float Scale() const { return IsPressed() ? pressedScale : 1.0f; }

  void OnPointerDown(const UIPointerEvent& e) override;
  void OnPointerDrag(const UIPointerEvent& e) override;
  void OnPointerUp(const UIPointerEvent& e) override;

  Event<> OnClick;
  std::vector<ButtonCall> calls;
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on its object when not set
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;

 protected:
  bool Interactable() const override { return interactable; }

 private:
  static constexpr int kNotPressed = -1000;
  // Calls it (or, with invoke false, only checks it); logs an error when the call names no
  // method on its target.
  bool Run(const ButtonCall& call, bool invoke) const;
  // Shrinks the button and darkens its graphic while it is held; gives back the scale it had.
  void ShowPressed(bool pressed);

  int pressId_ = kNotPressed;
  bool over_ = false;
  bool shownPressed_ = false;
  Vec3 restScale_ = Vec3::One();
};

}  // namespace tl
