#pragma once
// A bone's placement in world space, as the solvers read and write it.
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

struct WorldPose {
  Vec3 position;
  Quat rotation;
};

// Turns `pose` by `turn` about `pivot`, as a parent's rotation carries its descendants.
inline void RotateAbout(WorldPose& pose, Vec3 pivot, Quat turn) {
  pose.position = pivot + turn * (pose.position - pivot);
  pose.rotation = (turn * pose.rotation).Normalized();
}

}  // namespace tl
