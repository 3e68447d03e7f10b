/*
 * Weighs each rig against two separate budgets, so one can draw in full detail yet lay a blob
 * shadow, or the reverse.
 */
#include "platform/render/gl/RigDetail.h"

namespace tl {

RigDetail RigBudget::Choose(float distance, float lowDetailDistance, float shadowDistance) const {
  RigDetail d;
  d.low = full_ >= fullDetail_ || distance > lowDetailDistance;
  d.shadowMap = !shadows_ || (casting_ < shadowMap_ && distance <= shadowDistance);
  return d;
}

void RigBudget::Drawn(RigDetail detail) {
  if (!detail.low) ++full_;
  if (detail.shadowMap) ++casting_;
}

}  // namespace tl
