#pragma once
// What navmesh queries answer.
#include <vector>

#include "platform/math/Vec.h"

namespace tl {

enum class NavPathStatus {
  Invalid,  // start or end is not near the mesh
  Partial,  // the end cannot be reached; the path ends as close to it as the mesh allows
  Complete,
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // from the start to the end, on the mesh

  float Length() const;
};

struct NavRaycastHit {
  bool hit = false;  // a border of the mesh lies between the two points
  Vec3 position;     // where the ray stopped; the end point when nothing was hit
  Vec3 normal;       // of the border that was hit
  float distance = 0;
};

}  // namespace tl
