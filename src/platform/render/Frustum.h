#pragma once
// The six planes of a view volume, for culling bounding spheres and boxes.
#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"

namespace tl {

struct MeshBounds;

class Frustum {
 public:
  // From a projection * view matrix with depth in [-1, 1].
  explicit Frustum(const Mat4& viewProjection);
  // Only the part of the view seen through `window` (fractions of the viewport, from its bottom
  // left): the same near and far planes, the sides moved in to the window's edges.
  Frustum(const Mat4& viewProjection, const Rect& window);
  bool IntersectsSphere(Vec3 centre, float radius) const;
  // A box (a mesh's bounds) placed in the world by `model`; tested as the world-aligned box
  // around it.
  bool IntersectsBox(const MeshBounds& box, const Mat4& model) const;

 private:
  Vec4 planes_[6];  // normal xyz (unit length) and offset w; inside where dot + w >= 0
};

}  // namespace tl
