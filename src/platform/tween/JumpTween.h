#pragma once
// Moves a position to its end in a straight line while it hops `jumps` times along `up`,
// each hop a parabola `power` high.
#include "platform/tween/ValueTween.h"

namespace tl {

class JumpTween final : public ValueTween<Vec3> {
 public:
  JumpTween(Getter getter, Setter setter, Vec3 end, float power, int jumps, double duration,
            Vec3 up);

 protected:
  Vec3 Shape(int loop, float eased) const override;

 private:
  Vec3 lift_;
  int jumps_;
};

}  // namespace tl
