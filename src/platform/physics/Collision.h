#pragma once
// What a behaviour learns when its collider starts touching a solid one. Valid during the
// call only.
#include "platform/math/Vec.h"

namespace tl {

class Collider;

struct Collision {
  Collider* collider = nullptr;  // the other one
  Vec3 point;
  Vec3 normal;  // from the other collider towards this one
};

}  // namespace tl
