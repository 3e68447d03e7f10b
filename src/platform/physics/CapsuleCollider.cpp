/*
 * Describes a capsule's fields and builds its world shape along the chosen axis, reporting real
 * changes through ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/TypeInfo.h"

namespace tl {

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
  auto base = f.AsBase<Collider>();
  Collider::Describe(base);
  f.Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Clamping comes before the comparison, so passing 7 when the axis is already 2 changes nothing.
  axis = std::clamp(axis, 0, 2);
  if (direction_ == axis) return;
  direction_ = axis;
  ShapeChanged();
}

Shape CapsuleCollider::WorldShape() const {
  Vec3 s = GetTransform().LossyScale();
  int axis = std::clamp(direction_, 0, 2);
  // The two axes across the capsule share one radius, so the larger scale wins. With axis 1 and
  // scale (2, 3, 1), radius 0.5 becomes 1 and height 2 becomes 6.
  float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
  return Shape::Capsule(radius_ * across, height_ * std::fabs(s[axis]), axis);
}

}  // namespace tl
