#pragma once
// Turns a chain of bones (spine, chest, weapon...) so that an aimed transform carried by the
// chain points its axis at a target. Pure math over world poses.
#include <span>

#include "platform/anim/WorldPose.h"

namespace tl {

struct AimGoal {
  Vec3 target{};
  float weight = 1;                // 0: the pose as it is, 1: on target
  Vec3 axis = Vec3::Forward();     // the aimed transform's local axis that should point
  int iterations = 4;              // passes over the chain; the aimed point moves as it turns
  float toleranceDegrees = 0.01f;  // close enough to stop early
};

class AimChain {
 public:
  // bones: parent first, each an ancestor of the next and of `aimed`; boneWeights: one per bone,
  // its share of the turn (0: the bone stays). Everything below a turned bone turns with it.
  // Targets it cannot point at (too close, or inside the aimed transform's offset) get as close
  // as the iterations allow.
  static void Solve(std::span<WorldPose> bones, std::span<const float> boneWeights,
                    WorldPose& aimed, const AimGoal& goal);
  // Angle in degrees between the aimed axis and the direction to the target.
  static float Error(const WorldPose& aimed, const AimGoal& goal);
};

}  // namespace tl
