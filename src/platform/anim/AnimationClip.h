#pragma once
// Keyframes that animate the local transforms of a rig's bones, found by path below the
// animated object, plus the named events the clip raises at set times.
#include <string>
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

enum class TrackInterpolation { Step, Linear, Smooth };

struct Vec3Key {
  float time = 0;
  Vec3 value;
};

struct QuatKey {
  float time = 0;
  Quat value;
};

// Keys in ascending time. A track rotates either by Euler keys (degrees, blended as angles, so
// a wheel can turn 0 -> 720) or by quaternion keys, never both.
struct BoneTrack {
  std::string path;  // "" is the animated object itself, "Hips/Spine" a descendant
  TrackInterpolation interpolation = TrackInterpolation::Linear;
  std::vector<Vec3Key> position{};
  std::vector<Vec3Key> euler{};
  std::vector<QuatKey> rotation{};
  std::vector<Vec3Key> scale{};

  uint8_t Channels() const;
};

struct ClipEvent {
  float time = 0;
  std::string method;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<BoneTrack> tracks;
  std::vector<ClipEvent> events;  // ascending time

  // Seconds into the clip at a normalised time (1 = one pass): wrapped when looping, else clamped.
  float ClipTime(double normalizedTime) const;
  // Writes every track into `pose`; trackBones maps a track to its bone (-1: not bound).
  // A non-empty `only` (per bone) limits it to the bones it marks.
  void Sample(float time, const std::vector<int>& trackBones, Pose& pose,
              const std::vector<uint8_t>& only = {}) const;
};

}  // namespace tl
