#pragma once
// Marks an interface rect that covers the world view (the HUD's bars and buttons), so markers
// drawn in the world over objects (health bars) can keep out from under it.
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/math/Rect.h"

namespace tl {

class ScreenCover : public Component {
 public:
  // The screen rect of a shown cover that holds `point` (screen pixels) or lies within
  // `margin` pixels of it; none when the point is clear.
  static std::optional<Rect> At(Vec2 point, float margin = 0);
  // The screen rect of a shown cover that overlaps `area`, the lowest of them first.
  static std::optional<Rect> Overlapping(const Rect& area);

  void WhenEnabled() override;
  void WhenDisabled() override;
};

}  // namespace tl
