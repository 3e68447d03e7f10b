#pragma once
// A capsule collider: `height` end to end along `direction` (0 = x, 1 = y, 2 = z).
#include "platform/physics/Collider.h"

namespace tl {

class CapsuleCollider : public Collider {
 public:
  static void Describe(Fields<CapsuleCollider>& f);

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);
  Shape WorldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace tl
