/*
 * Turns pointer events into calls on interface handlers and on the behaviours of world objects.
 * Input lays out first, so hit tests see current rects, then Route passes each event to Begin,
 * Drag or End. presses_ carries a press from its down event to its up or cancel. The target is
 * chosen once, in Begin, and held by Ref, which is looked up again at each use since hooks may
 * have destroyed it.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/WorldPressHandler.h"

namespace tl {
namespace {

// Hooks may destroy what they run on: collect first, skip the dead.
void RaiseOnBehaviours(SceneObject& object, void (Behaviour::*hook)()) {
  std::vector<Ref<Behaviour>> targets;
  for (Behaviour* b : object.GetComponents<Behaviour>()) targets.emplace_back(b);
  // The state is read at each turn, so a behaviour switched off by an earlier hook is passed over
  // too.
  for (auto& ref : targets)
    if (Behaviour* b = ref.Get(); b && b->IsActiveAndEnabled()) (b->*hook)();
}

}  // namespace

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

void UISystem::SetWorldPressHandler(std::unique_ptr<WorldPressHandler> handler) {
  world_ = std::move(handler);
}

// Also true when the graphic hit had no handler or one that refused the press; false for a pointer
// with no press.
bool UISystem::IsPressOnUI(int pointerId) const {
  for (const Press& p : presses_)
    if (p.pointerId == pointerId) return p.onUI;
  return false;
}

void UISystem::Input() {
  UILayout::Run();
  InputSystem* input = Engine::Current().GetSystem<InputSystem>();
  if (!input) return;
  for (const InputEvent& e : input->PointerEvents()) Route(e);
  FloatingJoystick::UpdateAll(*input);
}

void UISystem::Present() { UILayout::Run(); }

UISystem::Press* UISystem::Find(int pointerId) {
  for (Press& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

void UISystem::Route(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::PointerDown) return Begin(e);
  Press* press = Find(e.pointerId);
  if (!press) return;  // the mouse moving with no button held
  if (e.type == T::PointerMove) return Drag(*press, e);
  // Copied out and erased before any hook runs, so IsPressOnUI is already false inside the release
  // hooks. The erase takes out every entry with this id, so a repeated down leaves none behind.
  Press ended = *press;
  std::erase_if(presses_, [&](const Press& p) { return p.pointerId == e.pointerId; });
  End(std::move(ended), e);
}

void UISystem::Begin(const InputEvent& e) {
  Press press{e.pointerId, e.position, false, {}, {}};
  if (Graphic* hit = UIRaycaster::TopGraphicAt(e.position)) {
    press.onUI = true;
    PointerHandler* handler = UIRaycaster::HandlerOf(*hit);
    // A handler that is not interactable still swallows the press: nothing under it reacts.
    if (handler && handler->AcceptsPresses()) press.handler = handler;
  } else {
    PressWorld(press, e.position);
  }
  // Stored before the hooks, so IsPressOnUI knows this press inside OnPointerDown. The code below
  // uses the local copy, not the vector's element.
  presses_.push_back(press);
  if (PointerHandler* h = press.handler.Get())
    h->OnPointerDown({e.pointerId, e.position, e.position, true, false});
  if (SceneObject* o = press.worldObject.Get()) RaiseOnBehaviours(*o, &Behaviour::WhenPressed);
}

void UISystem::Drag(Press& press, const InputEvent& e) {
  PointerHandler* h = press.handler.Get();
  if (!h || !h->IsActiveAndEnabled()) return;
  h->OnPointerDrag({e.pointerId, e.position, press.pressPosition, Over(press, e.position), false});
}

// The world object gets WhenReleased wherever the pointer ends up, and on a cancel too; only
// interface handlers are told which it was.
void UISystem::End(Press press, const InputEvent& e) {
  bool cancelled = e.type == InputEvent::Type::PointerCancel;
  if (PointerHandler* h = press.handler.Get(); h && h->IsActiveAndEnabled())
    h->OnPointerUp(
        {e.pointerId, e.position, press.pressPosition, Over(press, e.position), cancelled});
  if (SceneObject* o = press.worldObject.Get()) RaiseOnBehaviours(*o, &Behaviour::WhenReleased);
}

// Compares handlers, not graphics: pressing a button's label and releasing on its background still
// counts as over it.
bool UISystem::Over(const Press& press, Vec2 point) const {
  Graphic* hit = UIRaycaster::TopGraphicAt(point);
  return hit && UIRaycaster::HandlerOf(*hit) == press.handler.Get();
}

void UISystem::PressWorld(Press& press, Vec2 point) {
  if (!world_) return;
  auto cameras = Camera::AllByDepth();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    const Camera& cam = **it;
    if (cam.target.id != 0 || !cam.PixelRect().Contains(point)) continue;
    Ray ray = cam.ScreenPointToRay(point);
    // The first camera with a hit ends the search, and a miss falls through to the next one down.
    // With near 1 and far 100 the ray reaches 99 units.
    if (SceneObject* hit = world_->PickObject(ray, cam.cullingMask, cam.farClip - cam.nearClip)) {
      press.worldObject = hit;
      return;
    }
  }
}

}  // namespace tl
