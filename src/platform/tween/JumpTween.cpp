/*
 * Adds hops to the line from ValueTween<Vec3>, computing them from eased progress alone, so no hop
 * state is kept.
 */
#include "platform/tween/JumpTween.h"

#include <cmath>

namespace tl {

JumpTween::JumpTween(Getter getter, Setter setter, Vec3 end, float power, int jumps,
                     double duration, Vec3 up)
    : ValueTween<Vec3>(std::move(getter), std::move(setter), end, duration),
      lift_(up.Normalized() * power),
      jumps_(jumps < 1 ? 1 : jumps) {}

Vec3 JumpTween::Shape(int loop, float eased) const {
  Vec3 line = ValueTween<Vec3>::Shape(loop, eased);
  if (eased <= 0 || eased >= 1) return line;
  float hops = eased * static_cast<float>(jumps_);
  float f = hops - std::floor(hops);
  // Two jumps at eased 0.25 give f = 0.5 and a factor of 1, the top of the first hop.
  return line + lift_ * (4 * f * (1 - f));
}

}  // namespace tl
