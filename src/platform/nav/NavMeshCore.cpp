/*
 * Snaps points to the Detour mesh for queries; the answer is polygon 0 when there is no query
 * object or nothing lies within the box.
 */
#include "platform/nav/NavMeshCore.h"

#include <algorithm>

namespace tl {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Vec3 is passed to Detour as float[3]");

dtPolyRef NavMeshCore::Nearest(Vec3 position, Vec3 halfExtents, Vec3& nearest) const {
  dtPolyRef ref = 0;
  if (!query) return 0;
  query->findNearestPoly(Ptr(position), Ptr(halfExtents), &filter, &ref, Ptr(nearest));
  return ref;
}

Vec3 NavMeshCore::SnapExtents() const {
  // A 0.5 m radius gives 2; a 1 m radius gives 4.
  float horizontal = std::max(2.0f, settings.agentRadius * 4);
  return {horizontal, std::max(2.0f, settings.agentHeight), horizontal};
}

}  // namespace tl
