#pragma once
// The six planes of a view volume, for culling bounding spheres.
#include "platform/math/Mat4.h"

namespace tl {

class Frustum {
 public:
  // From a projection * view matrix with depth in [-1, 1].
  explicit Frustum(const Mat4& viewProjection);
  bool IntersectsSphere(Vec3 centre, float radius) const;

 private:
  Vec4 planes_[6];  // normal xyz (unit length) and offset w; inside where dot + w >= 0
};

}  // namespace tl
