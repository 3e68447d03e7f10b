/*
 * Turns anchors, pivot, offset and size delta into a rect size and a Transform position within the
 * parent's frame. Sync writes the position, after taking back any move made through the Transform
 * since its last write. Apply runs Sync from the top down, so the world and screen queries see
 * settled parents. The setters sync before and after an edit, then tell UILayout that the children
 * need laying out. Component lookups are cached in `links_` and shared by all of these.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

namespace tl {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// Each axis has its own t, so a pivot can pick a point between two anchors.
Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void RectTransform::Describe(Fields<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

// Other elements cache pointers to this component, so its arrival and its removal both have to
// outdate those caches.
RectTransform::RectTransform() { UILayout::StructureChanged(); }
RectTransform::~RectTransform() { UILayout::StructureChanged(); }

void RectTransform::WhenEnabled() {
  UILayout::StructureChanged();
  UILayout::Track(*this);
}

void RectTransform::WhenDisabled() {
  UILayout::StructureChanged();
  UILayout::Untrack(*this);
}

const RectTransform::Links& RectTransform::Linked() const {
  SceneObject* parent = GetObject().Parent();
  // The parent is compared as well, because a move to another parent does not raise the structure
  // count by itself.
  if (links_.structure == UILayout::Structure() && links_.parent == parent) return links_;
  links_.structure = UILayout::Structure();
  links_.parent = parent;
  links_.canvas = GetObject().GetComponent<Canvas>();
  links_.parentCanvas = parent ? parent->GetComponent<Canvas>() : nullptr;
  links_.parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return links_;
}

RectFrame RectTransform::FrameFrom(const Canvas* canvas, const RectTransform* rect) {
  if (canvas && canvas->IsRoot() && canvas->IsOverlay()) return {canvas->Size(), {0.5f, 0.5f}};
  if (rect) return {rect->Size(), rect->pivot_};
  return {};
}

RectFrame RectTransform::FrameOf(const SceneObject& object) {
  return FrameFrom(object.GetComponent<Canvas>(), object.GetComponent<RectTransform>());
}

RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
  if (OnRootCanvas()) return FrameFrom(Linked().canvas, this);
  // In a parent 400 wide, anchors 0.25 and 0.75 with a delta of 20 give 400 * 0.5 + 20 = 220. With
  // equal anchors the delta is the whole size.
  return {Mul(parent.size, anchorMax_ - anchorMin_) + sizeDelta_, pivot_};
}

RectFrame RectTransform::ParentFrame() const {
  const Links& l = Linked();
  return l.parent ? FrameFrom(l.parentCanvas, l.parentRect) : RectFrame{};
}

bool RectTransform::OnRootCanvas() const {
  const Canvas* c = Linked().canvas;
  return c && c->IsRoot();
}

Vec2 RectTransform::Size() const {
  if (const Canvas* c = Linked().canvas; c && c->IsRoot())
    return c->IsOverlay() ? c->Size() : sizeDelta_;
  // Climbs through the parents' sizes until it meets a root canvas or a parent without a rect.
  return FrameIn(ParentFrame()).size;
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeDelta(size - Mul(ParentFrame().size, anchorMax_ - anchorMin_));
}

Rect RectTransform::LocalRect() const {
  Vec2 size = Size();
  // The pivot is the origin: width 100 with pivot 0.5 runs from -50 to 50.
  return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

void RectTransform::Sync(const RectFrame& parent) {
  if (OnRootCanvas()) return;
  Transform& t = GetTransform();
  // With both anchors at 0 in a parent 400 wide whose pivot is 0.5, x is 400 * (0 - 0.5) = -200,
  // the parent's left edge.
  Vec2 offset = Mul(parent.size, Mix(anchorMin_, anchorMax_, pivot_) - parent.pivot);
  Vec3 local = t.LocalPosition();
  Vec2 placed{local.x, local.y};
  SceneObject* parentObject = GetObject().Parent();
  // The first sync has no earlier write to compare with, so the fields win. Later, a move under
  // the same parent is measured from the old `offset_`, which keeps a parent's resize from
  // counting as a move; under a new parent only the new offset fits.
  if (synced_) {
    // Moved by someone else: through the Transform, or by a new parent keeping the placement.
    if (syncedParent_.Get() != parentObject)
      anchoredPosition_ = placed - offset;
    else if (placed != written_)
      anchoredPosition_ = placed - offset_;
  }
  Vec2 target = anchoredPosition_ + offset;
  // Depth is not part of the layout, so z passes through unchanged.
  if (target != placed) t.SetLocalPosition({target.x, target.y, local.z});
  written_ = target;
  offset_ = offset;
  syncedParent_ = parentObject;
  synced_ = true;
}

bool RectTransform::TakeParentChange() {
  if (!synced_ || syncedParent_.Get() == GetObject().Parent()) return false;
  Sync(ParentFrame());
  return true;
}

void RectTransform::Apply() {
  const Links& l = Linked();
  // Parents settle first, since this element's frame is read from theirs.
  if (l.parentRect)
    l.parentRect->Apply();
  else if (l.parent)
    ApplyDownTo(*l.parent);
  if (l.canvas) l.canvas->Apply();
  Sync(ParentFrame());
}

void RectTransform::ApplyDownTo(SceneObject& object) {
  // A rect's own Apply already climbs further up and applies its canvas, so the walk ends here.
  if (auto* rect = object.GetComponent<RectTransform>()) return rect->Apply();
  if (SceneObject* parent = object.Parent()) ApplyDownTo(*parent);
  if (auto* canvas = object.GetComponent<Canvas>()) canvas->Apply();
}

void RectTransform::Change(Vec2& field, Vec2 value) {
  Sync(ParentFrame());  // take in pending moves under the old layout first
  // Compared only after the sync, which may have rewritten `field` when it is the anchored
  // position.
  if (field == value) return;
  field = value;
  ++fieldsVersion_;
  Sync(ParentFrame());
  UILayout::Invalidate(*this);  // its children lay out in the changed rect
}

Vec2 RectTransform::AnchoredPosition() {
  Sync(ParentFrame());
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) { Change(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vec2 v) { Change(anchorMax_, v); }
void RectTransform::SetPivot(Vec2 v) { Change(pivot_, v); }
void RectTransform::SetSizeDelta(Vec2 v) { Change(sizeDelta_, v); }
void RectTransform::SetAnchoredPosition(Vec2 v) { Change(anchoredPosition_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Both anchors change between two syncs, so the Transform is not placed for a half-changed pair.
  Sync(ParentFrame());
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  ++fieldsVersion_;
  Sync(ParentFrame());
  UILayout::Invalidate(*this);
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
  Apply();
  Rect r = LocalRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
          t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

Rect RectTransform::ScreenRect() {
  auto c = WorldCorners();
  Vec2 min{c[0].x, c[0].y}, max = min;
  for (const Vec3& p : c) {
    min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y)};
    max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y)};
  }
  return Rect::MinMax(min, max);
}

bool RectTransform::ContainsScreenPoint(Vec2 point) {
  auto c = WorldCorners();
  Vec2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = {c[i].x, c[i].y};
  // The point must be on the inner side of every edge; a mirrored quad flips the winding.
  float area = Cross(q[2] - q[0], q[3] - q[1]);
  if (std::fabs(area) < 1e-6f) return false;
  for (int i = 0; i < 4; ++i) {
    float side = Cross(q[(i + 1) % 4] - q[i], point - q[i]);
    // Unmirrored corners run clockwise: a 1 by 1 quad has `area` -2 and inner points give negative
    // sides, so the product is positive. A point on an edge gives 0 and counts as inside.
    if (side * area < 0) return false;
  }
  return true;
}

}  // namespace tl
