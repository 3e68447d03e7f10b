#pragma once
// One thing to draw this frame: a mesh with a material where a matrix places it.
#include "platform/math/Mat4.h"

namespace tl {

class Mesh;
class Material;
class MaterialProperties;

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model;
  // Per-renderer values that win over the material's; null for none.
  const MaterialProperties* overrides = nullptr;
  int layer = 0;  // 0 to 31, tested against a camera's culling mask
  bool castShadows = true;
  int submesh = 0;
};

}  // namespace tl
