#pragma once
// The Detour side of a NavMesh, shared with the crowd. Only navigation sources include it.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/math/Vec.h"
#include "platform/nav/NavMeshSettings.h"

namespace tl {

// Corners kept of a straightened path; paths on our arenas turn far fewer times.
inline constexpr int kMaxCorners = 256;

struct NavMeshCore {
  NavMeshCore() = default;
  NavMeshCore(const NavMeshCore&) = delete;
  NavMeshCore& operator=(const NavMeshCore&) = delete;
  ~NavMeshCore() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // The polygon nearest to `position` within `halfExtents`, or 0; `nearest` gets the point.
  dtPolyRef Nearest(Vec3 position, Vec3 halfExtents, Vec3& nearest) const;
  // Snapping box for points that should lie on the mesh already: a little around an agent.
  Vec3 SnapExtents() const;

  NavMeshSettings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;  // main thread only
  dtQueryFilter filter;
};

inline const float* Ptr(const Vec3& v) { return &v.x; }
inline float* Ptr(Vec3& v) { return &v.x; }
inline Vec3 ToVec3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace tl
