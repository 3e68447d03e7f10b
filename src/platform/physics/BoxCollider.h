#pragma once
// A box collider: `size` edge lengths in local space, scaled with the object.
#include "platform/physics/Collider.h"

namespace tl {

class BoxCollider : public Collider {
 public:
  static void Describe(Fields<BoxCollider>& f);

  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);
  Shape WorldShape() const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace tl
