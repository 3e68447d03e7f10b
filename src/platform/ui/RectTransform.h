#pragma once
// Layout of an interface element inside its parent's rect: anchors (fractions of the parent
// rect), a pivot (fraction of its own rect), the pivot's offset from the anchors and the size
// beyond the anchors' span. Units are the canvas's; an overlay canvas maps them to pixels.
//
// The element's Transform stays the one truth for where it is drawn: layout writes the pivot's
// place into the Transform's local position, and a move made through the Transform (a tween,
// a widget placed at a screen point) is taken back into the anchored position. The UI system
// lays every canvas out at the start of the input phase and before drawing; the queries here
// are always current.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace tl {

template <class T>
class Fields;
class Canvas;
class SceneObject;

// The rect children lay out in: its size and where its pivot (the local origin) sits in it.
struct RectFrame {
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
};

class RectTransform : public Component {
 public:
  static void Describe(Fields<RectTransform>& f);

  RectTransform();
  ~RectTransform() override;
  void OnCreate() override { Apply(); }
  void WhenEnabled() override;
  void WhenDisabled() override;

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 AnchoredPosition();
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);

  // Size in its own local units; setting it keeps the anchors and changes the size delta.
  Vec2 Size() const;
  void SetSize(Vec2 size);
  // Relative to the pivot.
  Rect LocalRect() const;
  // Bottom left, top left, top right, bottom right; under an overlay canvas, screen pixels.
  std::array<Vec3, 4> WorldCorners();
  // Bounds of the corners in screen pixels (overlay canvases).
  Rect ScreenRect();
  // Inside the drawn quad, scale and rotation included; a collapsed quad contains nothing.
  bool ContainsScreenPoint(Vec2 point);
  // Brings this element and those above it in line with their parents.
  void Apply();

  // The frame an object's children lay out in: a root canvas's, the object's own rect, or a
  // point at the object's origin when it has neither.
  static RectFrame FrameOf(const SceneObject& object);
  // This element's own frame when its parent's is `parent`.
  RectFrame FrameIn(const RectFrame& parent) const;
  // Places the Transform for a parent frame, first taking in any move made through it.
  void Sync(const RectFrame& parent);
  // Syncs under a new parent if the object moved to one since the last sync; true if it did.
  bool TakeParentChange();
  // Bumped whenever one of its fields changes through its setters.
  uint32_t FieldsVersion() const { return fieldsVersion_; }

 private:
  // Components the layout reads, looked up again when the interface's structure or this
  // object's parent changed (a dynamic cast per component is too slow for every sync).
  struct Links {
    uint64_t structure = 0;
    SceneObject* parent = nullptr;
    Canvas* canvas = nullptr;  // on this object
    Canvas* parentCanvas = nullptr;
    RectTransform* parentRect = nullptr;
  };
  const Links& Linked() const;
  static RectFrame FrameFrom(const Canvas* canvas, const RectTransform* rect);
  // Applies the canvases and rects from the root down to `object`.
  static void ApplyDownTo(SceneObject& object);
  RectFrame ParentFrame() const;
  // On a root canvas the canvas owns the Transform and the rect.
  bool OnRootCanvas() const;
  void Change(Vec2& field, Vec2 value);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
  mutable Links links_;
  uint32_t fieldsVersion_ = 0;

  // What the last Sync wrote, to tell a move made through the Transform from our own.
  bool synced_ = false;
  Vec2 written_;
  Vec2 offset_;  // the anchor reference point relative to the parent's pivot
  Ref<SceneObject> syncedParent_;
};

}  // namespace tl
