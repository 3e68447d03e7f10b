/*
 * Tracks the enabled canvases and works out how many pixels a canvas unit covers. RootsInDrawOrder
 * filters and sorts the shared list, while GraphicsInDrawOrder walks the object tree of one
 * canvas. ScaleFactor feeds both Size and Apply, so the measured size and the placed transform
 * agree. Creating, destroying, enabling or disabling a canvas is reported to UILayout, as is a new
 * interface scale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UILayout.h"

namespace tl {
namespace {

float interfaceScale = 1;

std::vector<Ref<Canvas>>& Canvases() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

// An inactive object cuts off its whole subtree, while a disabled graphic is left out alone and
// its children still count.
void Collect(const SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->IsActiveAndEnabled()) out.push_back(g);
  for (auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

void Canvas::Describe(Fields<Canvas>& f) {
  f.Field("mode", &Canvas::mode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("match", &Canvas::match)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  std::vector<Canvas*> out;
  for (auto& ref : Canvases())
    if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  // The list is in enabling order, and a stable sort keeps that order where sorting orders are
  // equal.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* root = nullptr;
  // Climbs to the top without stopping at the first hit, so the outermost canvas wins, enabled or
  // not.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

Canvas::Canvas() { UILayout::StructureChanged(); }
Canvas::~Canvas() { UILayout::StructureChanged(); }

void Canvas::WhenEnabled() {
  Canvases().emplace_back(this);
  UILayout::StructureChanged();
}

void Canvas::WhenDisabled() {
  // Also drops references whose canvas is gone.
  std::erase_if(Canvases(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
  UILayout::StructureChanged();
}

bool Canvas::IsRoot() const {
  for (const SceneObject* o = GetObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::ScaleFactor() const {
  // World canvases get 1 without the interface scale, and so does a reference without a positive
  // size, which could not be divided by.
  if (!IsOverlay() || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // With a 1080x1920 reference on a 2160x1920 screen, w is 1 and h is 0: Expand gives 2^0 = 1, and
  // Blend at 0.5 gives 2^0.5, about 1.41.
  float w = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
  float h = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
  float fit = match == CanvasMatch::Expand ? std::min(w, h)
                                           : LerpUnclamped(w, h, Clamp01(matchWidthOrHeight));
  return std::exp2(fit) * interfaceScale;
}

void Canvas::SetInterfaceScale(float scale) {
  float clamped = std::clamp(scale, kMinInterfaceScale, 1.0f);
  if (clamped == interfaceScale) return;
  interfaceScale = clamped;
  UILayout::Invalidate();
}

float Canvas::InterfaceScale() { return interfaceScale; }

// A smaller scale means more units: 1080x1920 pixels at scale 0.5 measure 2160x3840 units.
Vec2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

void Canvas::Apply() {
  if (!IsOverlay() || !IsRoot()) return;
  Transform& t = GetTransform();
  Vec3 center{Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0};
  float s = ScaleFactor();
  // Each part is set only when it differs, so values already in place are not written again.
  if (t.Position() != center) t.SetPosition(center);
  if (t.Rotation() != Quat::Identity()) t.SetRotation(Quat::Identity());
  if (t.LocalScale() != Vec3{s, s, s}) t.SetLocalScale({s, s, s});
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  Collect(GetObject(), out);
  return out;
}

}  // namespace tl
