#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance = 0. Dragging objects over a
// floor casts the pointer's ray onto one.
#include <optional>

#include "platform/math/Vec.h"

namespace tl {

struct Plane {
  Plane(Vec3 inNormal, Vec3 inPoint)
      : normal(inNormal.Normalized()), distance(-Vec3::Dot(normal, inPoint)) {}

  // How far along the ray it meets the plane; none when it runs parallel or points away.
  std::optional<float> Raycast(Vec3 origin, Vec3 direction) const {
    float along = Vec3::Dot(direction, normal);
    if (along > -kParallel && along < kParallel) return std::nullopt;
    float enter = -(Vec3::Dot(origin, normal) + distance) / along;
    if (enter < 0) return std::nullopt;
    return enter;
  }

  Vec3 normal;
  float distance;

 private:
  static constexpr float kParallel = 1e-6f;
};

}  // namespace tl
