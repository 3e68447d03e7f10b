#include "platform/ui/ScreenCover.h"

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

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
    Rect r = rect->ScreenRect();
    if (point.x >= r.x - margin && point.x <= r.x + r.width + margin && point.y >= r.y - margin &&
        point.y <= r.y + r.height + margin)
      return r;
  }
  return std::nullopt;
}

std::optional<Rect> ScreenCover::Overlapping(const Rect& area) {
  std::optional<Rect> lowest;
  for (const Ref<ScreenCover>& ref : Covers()) {
    ScreenCover* cover = ref.Get();
    if (!cover || !cover->IsActiveAndEnabled()) continue;
    auto* rect = cover->GetObject().GetComponent<RectTransform>();
    if (!rect) continue;
    Rect r = rect->ScreenRect();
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
