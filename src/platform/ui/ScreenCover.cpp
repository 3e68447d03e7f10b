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

// The screen rect of every cover on show, until `stop` says it has what it looks for.
template <typename Stop>
void ScreenCover::EachShownRect(Stop stop) {
  for (const Ref<ScreenCover>& ref : Covers()) {
    ScreenCover* cover = ref.Get();
    if (!cover || !cover->IsActiveAndEnabled()) continue;
    auto* rect = cover->GetObject().GetComponent<RectTransform>();
    if (rect && stop(cover->ScreenRect(*rect))) return;
  }
}

std::optional<Rect> ScreenCover::At(Vec2 point, float margin) {
  std::optional<Rect> found;
  EachShownRect([&](const Rect& r) {
    if (point.x >= r.x - margin && point.x <= r.x + r.width + margin && point.y >= r.y - margin &&
        point.y <= r.y + r.height + margin)
      found = r;
    return found.has_value();
  });
  return found;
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
  EachShownRect([&](const Rect& r) {
    bool overlaps = r.XMin() < area.XMax() && area.XMin() < r.XMax() && r.YMin() < area.YMax() &&
                    area.YMin() < r.YMax();
    if (overlaps && (!lowest || r.YMin() < lowest->YMin())) lowest = r;
    return false;
  });
  return lowest;
}

void ScreenCover::WhenEnabled() { Covers().emplace_back(this); }

void ScreenCover::WhenDisabled() {
  std::erase_if(Covers(), [this](const Ref<ScreenCover>& r) { return !r || r.Get() == this; });
}

}  // namespace tl
