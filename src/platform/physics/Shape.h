#pragma once
// Collision volumes in the engine's own terms, and the exact math that queries run on them.
#include <optional>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

struct ShapePose {
  Vec3 position;
  Quat rotation;
};

struct Shape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Sphere;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                 // sphere and capsule
  float height = 2;                    // capsule, end to end
  int axis = 1;                        // capsule: 0 = x, 1 = y, 2 = z

  static Shape Box(Vec3 halfExtents);
  static Shape Sphere(float radius);
  static Shape Capsule(float radius, float height, int axis = 1);
  // Half the length of a capsule's inner segment; a capsule shorter than its width is a sphere.
  float HalfSegment() const;
  bool operator==(const Shape&) const = default;
};

struct ShapeRayHit {
  float distance;
  Vec3 normal;
};

// The point of the volume nearest to `point`; `point` itself when it lies inside.
Vec3 ClosestPointOnShape(const Shape& shape, const ShapePose& pose, Vec3 point);
// `direction` is a unit vector. A ray that starts inside a volume does not hit it, so a
// shot fired from within a body never stops at that body.
std::optional<ShapeRayHit> RaycastShape(const Shape& shape, const ShapePose& pose, Vec3 origin,
                                        Vec3 direction, float maxDistance);

}  // namespace tl
