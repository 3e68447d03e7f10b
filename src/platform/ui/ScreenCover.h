#pragma once
// Marks an interface rect that covers the world view (the HUD's bars and buttons), so markers
// drawn in the world over objects (health bars) can keep out from under it.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/math/Rect.h"

namespace tl {

class RectTransform;

class ScreenCover : public Component {
 public:
  // The screen rect of a shown cover that holds `point` (screen pixels) or lies within
  // `margin` pixels of it; none when the point is clear.
  static std::optional<Rect> At(Vec2 point, float margin = 0);
  // The screen rect of a shown cover that overlaps `area`, the lowest of them first.
  static std::optional<Rect> Overlapping(const Rect& area);

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  template <typename Stop>
  static void EachShownRect(Stop stop);

  // Its screen rect as last worked out, and what it was worked out from: every marker on the
  // screen asks every frame, and the HUD seldom moves.
  struct Seen {
    uint32_t placement = 0;  // the rect's world version
    uint64_t layout = 0;
    uint64_t fields = 0;  // of the rect and those above it
    uint32_t screen = 0;
    Rect rect;
  };
  Rect ScreenRect(RectTransform& rect);

  std::optional<Seen> seen_;
};

}  // namespace tl
