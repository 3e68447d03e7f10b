#pragma once
// Renders a sprite's shapes into pixels once, at load: each shape antialiased over one pixel and
// painted over those before it, the outline and the soft shadow beneath them all.
#include <string>

#include "platform/render/gl/Bitmap.h"

namespace tl {

class LoadReport;
struct SpriteAsset;

class SpriteRaster {
 public:
  static constexpr int kMaxSize = 1024;

  // Empty, with the problem reported against `file`, when the sprite cannot be drawn.
  static Bitmap Render(const SpriteAsset& asset, const std::string& file, LoadReport& report);
};

}  // namespace tl
