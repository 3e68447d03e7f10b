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
  // A rigidly skinned mesh's first bone in the view's palette; `model` places the whole rig.
  int boneBase = -1;
  // Drawn into the shadow map only (a coarser stand-in for a detailed mesh's shadow).
  bool shadowOnly = false;
};

}  // namespace tl
