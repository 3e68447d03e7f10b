/*
 * Stateless maths that turns a source's settings and place into a gain and a pan direction.
 */
#include "platform/audio/AudioSpatial.h"

#include <algorithm>

namespace tl {

float AudioSpatial::DistanceGain(const SpatialSettings& s, float distance) {
  // The floor keeps the division below away from zero.
  float min = std::max(s.minDistance, 0.001f);
  // std::clamp needs its upper bound no lower than its lower one. With distances 1 and 500, a
  // source at 10 gets 1/10 logarithmically and 1 - 9/499, about 0.98, linearly.
  float max = std::max(s.maxDistance, min);
  float d = std::clamp(distance, min, max);
  if (s.rolloff == Rolloff::Linear) return max > min ? 1 - (d - min) / (max - min) : 1;
  return min / d;
}

float AudioSpatial::BlendedGain(const SpatialSettings& s, float distance) {
  float blend = std::clamp(s.blend, 0.0f, 1.0f);
  // A distance gain of 0.2 at blend 0.5 gives 1 + (0.2 - 1) * 0.5 = 0.6.
  return 1 + (DistanceGain(s, distance) - 1) * blend;
}

Vec3 AudioSpatial::ToListenerSpace(Vec3 position, Vec3 listenerPosition, Quat listenerRotation) {
  return Quat::Inverse(listenerRotation) * (position - listenerPosition);
}

Vec3 AudioSpatial::PanDirection(const SpatialSettings& s, Vec3 listenerSpacePosition) {
  float blend = std::clamp(s.blend, 0.0f, 1.0f);
  Vec3 direction = listenerSpacePosition.Normalized();
  if (blend <= 0 || direction == Vec3::Zero()) return Vec3::Zero();
  return Vec3::Lerp(Vec3::Forward(), direction, blend).Normalized();
}

}  // namespace tl
