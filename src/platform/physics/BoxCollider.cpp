/*
 * Describes a box's fields and turns its local size into a world shape, reporting real size
 * changes through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/TypeInfo.h"

namespace tl {

void BoxCollider::Describe(Fields<BoxCollider>& f) {
  auto base = f.AsBase<Collider>();
  Collider::Describe(base);
  f.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vec3 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
  // Mirrored scale gives negative lengths, hence fabs: size 2 at scale -3 gives -6 and a half
  // extent of 3.
  Vec3 s = Vec3::Scale(size_, GetTransform().LossyScale());
  return Shape::Box(Vec3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)} * 0.5f);
}

}  // namespace tl
