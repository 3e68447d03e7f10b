#pragma once
// One hit of a ray cast. The collider pointer is valid until something is destroyed.
#include "platform/math/Vec.h"

namespace tl {

class Collider;

struct RayHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

}  // namespace tl
