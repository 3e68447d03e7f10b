#include "platform/ui/ScreenCover.h"

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace tl {
namespace {

std::vector<Ref<ScreenCover>>& Covers() {
  static std::vector<Ref<ScreenCover>> covers;
  return covers;
}

}  // namespace

std::optional<Rect> ScreenCover::At(Vec2 point, float margin) {
  for (const Ref<ScreenCover>& ref : Covers()) {
    ScreenCover* cover = ref.Get();
    if (!cover || !cover->IsActiveAndEnabled()) continue;
    auto* rect = cover->GetObject().GetComponent<RectTransform>();
    if (!rect) continue;
    Rect r = cover->ScreenRect(*rect);
    if (point.x >= r.x - margin && point.x <= r.x + r.width + margin && point.y >= r.y - margin &&
        point.y <= r.y + r.height + margin)
      return r;
  }
  return std::nullopt;
}

Rect ScreenCover::ScreenRect(RectTransform& rect) {
  // Its size comes from the fields of the rects above it. The root canvas follows the screen
  // and its own settings through its Transform: placed first, a change there shows in the
  // rect's world version.
  uint64_t fields = 0;
  SceneObject* top = &GetObject();
  for (SceneObject* o = top; o; o = o->Parent()) {
    if (auto* r = o->GetComponent<RectTransform>()) fields += r->FieldsVersion();
    top = o;
  }
  if (auto* canvas = top->GetComponent<Canvas>()) canvas->Apply();
  const Transform& t = rect.GetTransform();
  if (seen_ && seen_->placement == t.Version() && seen_->layout == UILayout::Changes() &&
      seen_->fields == fields && seen_->screen == Screen::Version())
    return seen_->rect;
  Rect r = rect.ScreenRect();  // lays the rect out first, which may move it
  seen_ = Seen{t.Version(), UILayout::Changes(), fields, Screen::Version(), r};
  return r;
}

std::optional<Rect> ScreenCover::Overlapping(const Rect& area) {
  std::optional<Rect> lowest;
  for (const Ref<ScreenCover>& ref : Covers()) {
    ScreenCover* cover = ref.Get();
    if (!cover || !cover->IsActiveAndEnabled()) continue;
    auto* rect = cover->GetObject().GetComponent<RectTransform>();
    if (!rect) continue;
    Rect r = cover->ScreenRect(*rect);
    bool overlaps = r.XMin() < area.XMax() && area.XMin() < r.XMax() && r.YMin() < area.YMax() &&
                    area.YMin() < r.YMax();
    if (overlaps && (!lowest || r.YMin() < lowest->YMin())) lowest = r;
  }
  return lowest;
}

void ScreenCover::WhenEnabled() { Covers().emplace_back(this); }

void ScreenCover::WhenDisabled() {
  std::erase_if(Covers(), [this](const Ref<ScreenCover>& r) { return !r || r.Get() == this; });
}

}  // namespace tl
