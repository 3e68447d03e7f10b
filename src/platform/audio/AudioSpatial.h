#pragma once
// How far and where a sound is heard: distance attenuation and panning of 3D sources.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

enum class Rolloff {
  Logarithmic,  // min / distance, the natural fall-off
  Linear,       // straight down to silence at the maximum distance
};

struct SpatialSettings {
  float blend = 0;  // 0 plays flat (2D), 1 fully placed in the world (3D)
  float minDistance = 1;
  float maxDistance = 500;
  Rolloff rolloff = Rolloff::Logarithmic;
};

class AudioSpatial {
 public:
  // Gain at `distance`: 1 within the minimum distance, no further change past the maximum.
  static float DistanceGain(const SpatialSettings& s, float distance);
  // The gain to apply, blending full volume (2D) with the distance gain (3D).
  static float BlendedGain(const SpatialSettings& s, float distance);
  // `position` seen from a listener at `listenerPosition` turned by `listenerRotation`.
  static Vec3 ToListenerSpace(Vec3 position, Vec3 listenerPosition, Quat listenerRotation);
  // Direction to pan towards in listener space: ahead for 2D, the true direction for 3D.
  static Vec3 PanDirection(const SpatialSettings& s, Vec3 listenerSpacePosition);
};

}  // namespace tl
