/*
 * Gives a collider a radius, described to the data layer after the base class's fields, and scales
 * it into a world-space sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/TypeInfo.h"

namespace tl {

void SphereCollider::Describe(Fields<SphereCollider>& f) {
  auto base = f.AsBase<Collider>();
  Collider::Describe(base);
  f.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
  // Setting the same radius again does not trigger ShapeChanged.
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
  Vec3 s = GetTransform().LossyScale();
  // Absolute values handle mirrored scales: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return Shape::Sphere(radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

}  // namespace tl
