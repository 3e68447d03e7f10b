#pragma once
// A sprite (or a plain colour) filling its rect, optionally only in part: a bar filled from
// one side, or a pie swept around the centre.
#include <string>

#include "platform/ui/Graphic.h"

namespace tl {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  static void Describe(Fields<Image>& f);

  std::string sprite;    // resources path; empty draws the plain colour
  int spriteHandle = 0;  // the renderer's handle for the sprite once loaded
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
};

}  // namespace tl
