#pragma once
// What the renderer draws to show navigation: the mesh and the way ahead of every agent.
#include <vector>

#include "platform/math/Vec.h"

namespace tl {

struct NavDebugGeometry {
  std::vector<Vec3> meshTriangles;            // three points per triangle
  std::vector<std::vector<Vec3>> agentPaths;  // from each agent's position to its path's end
};

}  // namespace tl
