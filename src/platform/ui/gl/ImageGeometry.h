#pragma once
// Triangles of UI images: whole, nine-sliced, or cut by a horizontal, vertical or radial fill.
#include <cstdint>
#include <vector>

#include "platform/ui/gl/UiDraw.h"

namespace tl {

struct UiVertex {
  float x, y, u, v;
  uint8_t rgba[4];
};

class ImageGeometry {
 public:
  // Appends triangle lists (three vertices each).
  static void Append(const UiImage& image, std::vector<UiVertex>& out);
  static void AppendQuad(const Rect& rect, const UvRect& uv, Color color,
                         std::vector<UiVertex>& out);
};

}  // namespace tl
