/*
 * Turns pointer events into clicks and runs what is bound to them. One pointer id owns a press,
 * and drag or up events of other ids are ignored; a release over the button ends in Click. Click
 * raises OnClick, then resolves the calls bound in data by name through the type registry, the
 * same lookup that OnCreate uses as a dry run.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/ui/Graphic.h"

namespace tl {

void ButtonCall::Describe(Fields<ButtonCall>& f) {
  f.Field("target", &ButtonCall::target)
      .Field("component", &ButtonCall::component)
      .Field("method", &ButtonCall::method)
      .Field("argument", &ButtonCall::argument);
}

void Button::Describe(Fields<Button>& f) {
  f.Field("calls", &Button::calls)
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("pressedScale", &Button::pressedScale);
}

void Button::OnCreate() {
  if (!targetGraphic) targetGraphic = GetObject().GetComponent<Graphic>();
  // Only checks the bindings, so one that cannot resolve is logged at creation and not first at a
  // click.
  for (const ButtonCall& call : calls) Run(call, false);
}

bool Button::Click() {
  if (!AcceptsPresses()) return false;
  // A subscriber may destroy this button, so no member is read after the event until this
  // reference shows it is still there.
  Ref<Button> self(this);
  OnClick.Invoke();
  if (!self) return true;
  std::vector<ButtonCall> bound = calls;  // a handler may change the list
  for (const ButtonCall& call : bound) Run(call, true);
  return true;
}

bool Button::Run(const ButtonCall& call, bool invoke) const {
  const TypeInfo* type = Types::Find(call.component);
  const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
  SceneObject* target = call.target.Get();
  Component* component = nullptr;
  // The loop has no early exit: among several components of the type, the last one not pending
  // destruction is called.
  if (target && type)
    for (auto& c : target->Components())
      if (Types::Of(*c) == type && !c->IsDestroyPending()) component = c.get();
  if (!method || !component) {
    Log::Error("button '{}' is bound to {}.{} on '{}', which it cannot call", GetObject().Name(),
               call.component, call.method, target ? target->Name() : "nothing");
    return false;
  }
  if (!invoke) return true;
  // A binding carries one argument, which a method without parameters ignores.
  MethodArguments args;
  if (method->arity > 0) args.push_back(call.argument);
  if (!method->invoke(type->fromComponent(component), args)) {
    Log::Error("button '{}': '{}' does not read as the argument of {}.{}", GetObject().Name(),
               call.argument, call.component, call.method);
    return false;
  }
  return true;
}

Color Button::Tint() const {
  if (!AcceptsPresses()) return disabledColor;
  return IsPressed() ? pressedColor : Color::White();
}

Event<>& Button::OnAnyPress() {
  static Event<> event;
  return event;
}

void Button::WhenDisabled() {
  // over_ may keep its old value, since IsPressed tests the pointer id first.
  pressId_ = kNotPressed;
  ShowPressed(false);
}

void Button::OnPointerDown(const UIPointerEvent& e) {
  if (pressId_ != kNotPressed) return;  // another finger has it
  pressId_ = e.pointerId;
  over_ = true;
  ShowPressed(true);
  OnAnyPress()();
}

void Button::OnPointerDrag(const UIPointerEvent& e) {
  if (e.pointerId != pressId_) return;
  over_ = e.over;
  ShowPressed(IsPressed());
}

void Button::OnPointerUp(const UIPointerEvent& e) {
  if (e.pointerId != pressId_) return;
  pressId_ = kNotPressed;
  over_ = false;
  ShowPressed(false);
  // The click comes last, with the press cleared and the scale restored, because a handler may
  // destroy the button.
  if (e.over && !e.cancelled) Click();
}

void Button::ShowPressed(bool pressed) {
  // Drags repeat the same state, and capturing the scale again while shrunk would lose the true
  // one. From a scale of 1.2, a press shows 1.2 * 0.95 = 1.14 and the release gives back 1.2.
  if (pressed == shownPressed_) return;
  shownPressed_ = pressed;
  Transform& t = GetTransform();
  if (pressed) restScale_ = t.LocalScale();
  t.SetLocalScale(pressed ? restScale_ * pressedScale : restScale_);
  if (Graphic* g = targetGraphic.Get()) g->tint = pressed ? pressedColor : Color::White();
}

}  // namespace tl
