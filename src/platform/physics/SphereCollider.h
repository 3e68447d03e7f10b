#pragma once
// A sphere collider; a non-uniform scale grows it by its largest axis.
#include "platform/physics/Collider.h"

namespace tl {

class SphereCollider : public Collider {
 public:
  static void Describe(Fields<SphereCollider>& f);

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  Shape WorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace tl
