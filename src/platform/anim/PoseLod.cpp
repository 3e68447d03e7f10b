/*
 * Chooses how often a character is posed: Look stores the eye and frustum for the frame, Interval
 * measures a position against them, and PosesIn turns the interval into a yes or no.
 */
#include "platform/anim/PoseLod.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace tl {

void PoseLod::Look(bool drawn, const Camera* camera) {
  drawn_ = drawn;
  view_.reset();
  if (!drawn || !camera) return;
  eye_ = camera->GetTransform().Position();
  view_.emplace(camera->ProjectionMatrix() * camera->ViewMatrix());
}

int PoseLod::Interval(Vec3 position) const {
  if (!drawn_) return kNever;
  if (!view_) return 1;
  if (!view_->IntersectsSphere(position, reach)) return outOfViewInterval;
  return Vec3::Distance(position, eye_) > nearDistance ? farInterval : 1;
}

bool PoseLod::PosesIn(uint64_t frame, uint32_t phase, int interval) {
  // Interval 4 with phase 1 poses in frames 3, 7 and 11. Testing for more than 1 first keeps
  // kNever, which is 0, out of the modulo.
  return interval == 1 || (interval > 1 && (frame + phase) % static_cast<uint64_t>(interval) == 0);
}

}  // namespace tl
