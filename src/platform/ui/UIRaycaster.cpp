/*
 * Searches the canvas trees in the reverse of drawing order, so the first graphic found to contain
 * the point is the one seen on top. TopGraphicAt chooses the canvas, TopIn searches it depth
 * first, and HandlerOf climbs from the graphic found to whatever reacts to the press.
 */
#include "platform/ui/UIRaycaster.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace tl {

Graphic* UIRaycaster::TopGraphicAt(Vec2 point) {
  auto canvases = Canvas::RootsInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if ((*it)->IsOverlay())
      if (Graphic* g = TopIn((*it)->GetObject(), point)) return g;
  return nullptr;
}

Graphic* UIRaycaster::TopIn(SceneObject& object, Vec2 point) {
  if (!object.ActiveInHierarchy()) return nullptr;
  // Tested before the children, so a group further down cannot bring its own part back.
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
    if (group->Enabled() && !group->blocksRaycasts) return nullptr;
  // Children come before the object's own graphics because CanvasDrawer draws them after, on top.
  const auto& children = object.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* g = TopIn(**it, point)) return g;
  auto graphics = object.GetComponents<Graphic>();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    if (RectTransform* rect = g->GetRectTransform(); rect && rect->ContainsScreenPoint(point))
      return g;
  }
  return nullptr;
}

PointerHandler* UIRaycaster::HandlerOf(const Graphic& graphic) {
  const Canvas* canvas = Canvas::RootOf(graphic.GetObject());
  for (const SceneObject* o = &graphic.GetObject(); o; o = o->Parent()) {
    for (PointerHandler* h : o->GetComponents<PointerHandler>())
      if (h->Enabled()) return h;
    // The canvas's own handlers have been tried by now; without a root canvas the climb goes on to
    // the top of the hierarchy.
    if (canvas && o == &canvas->GetObject()) break;
  }
  return nullptr;
}

}  // namespace tl
