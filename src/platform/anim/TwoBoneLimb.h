#pragma once
// Bends a limb of two bones (upper arm, forearm, hand) so that its end reaches a goal, e.g. the
// left hand kept on a weapon. Pure math over world poses.
#include <optional>

#include "platform/anim/WorldPose.h"

namespace tl {

struct LimbGoal {
  Vec3 position{};
  Quat rotation{};
  float weight = 1;          // 0: the limb as it is, 1: the end on the goal
  float rotationWeight = 1;  // share of the goal rotation the end takes (times weight)
  // A point the middle joint bends towards; without one the limb keeps its current bend plane.
  std::optional<Vec3> bendHint{};
};

class TwoBoneLimb {
 public:
  // Goals out of reach get the limb stretched straight towards them (or folded as far as it
  // goes, when too close).
  static void Solve(WorldPose& upper, WorldPose& middle, WorldPose& end, const LimbGoal& goal);
};

}  // namespace tl
