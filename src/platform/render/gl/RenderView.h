#pragma once
// What one camera draws: its matrices, which layers, into which target and how it clears.
#include <cstdint>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"

namespace tl {

class RenderTexture;
class Shader;

enum class ClearMode { SolidColor, DepthOnly, Nothing };

struct RenderView {
  Mat4 view;  // world to camera: left-handed, the camera looks along +Z
  Mat4 projection;
  uint32_t cullingMask = Layers::kEverything;
  ClearMode clear = ClearMode::SolidColor;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  RenderTexture* target = nullptr;  // the screen when null
  Rect viewport{0, 0, 1, 1};        // fractions of the target, from its bottom left
  // Draws every item with this shader instead (with the material's values where names match).
  const Shader* replacementShader = nullptr;
  bool shadows = true;
  // The only parts of the view that will be seen (fractions of the viewport): what none of them
  // shows is culled, and drawing stops at the rectangle around them. Empty for the whole view.
  std::vector<Rect> windows;
  // Particles, trails and sprites.
  bool effects = true;
  // How many of the nearest rigs (within their own distance) draw in full detail.
  int fullDetailRigs = 40;
};

}  // namespace tl
