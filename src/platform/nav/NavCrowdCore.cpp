#include "platform/nav/NavCrowdCore.h"

#include <algorithm>

#include "platform/nav/NavMeshCore.h"

namespace tl {
namespace {

// Sampling patterns for NavAvoidance Low, Medium, Good and High. Medium, every soldier's, is a
// single pass of eleven samples: a second refinement pass doubled the cost of the biggest share
// of a crowd update without steering a converging crowd visibly better.
void SetAvoidanceQualities(dtCrowd& crowd) {
  struct Quality {
    unsigned char divs, rings, depth;
  };
  const Quality qualities[] = {{5, 1, 1}, {5, 2, 1}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = qualities[i].divs;
    params.adaptiveRings = qualities[i].rings;
    params.adaptiveDepth = qualities[i].depth;
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

}  // namespace

NavCrowdCore::NavCrowdCore(const NavMeshCore& meshCore, int agentCapacity)
    : mesh(meshCore), crowd(dtAllocCrowd()), capacity(agentCapacity) {
  crowd->init(capacity, std::max(meshCore.settings.agentRadius * 2, 0.1f), meshCore.mesh);
  *crowd->getEditableFilter(0) = meshCore.filter;
  SetAvoidanceQualities(*crowd);
}

NavCrowdCore::~NavCrowdCore() { dtFreeCrowd(crowd); }

}  // namespace tl
