#pragma once
// A baked navigation mesh and the queries on it. Bake once when a level loads; crowds keep the
// mesh they walk on alive through a shared pointer.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavQueryResults.h"

namespace tl {

struct NavMeshCore;
struct NavBakedTile;
class NavBakeCache;

class NavMesh {
 public:
  // Never fails: geometry with nothing walkable gives an empty mesh that finds no points.
  // With a cache, the tiles of an earlier bake of the very same input are used again.
  static std::shared_ptr<NavMesh> Bake(const NavGeometry& geometry,
                                       const NavMeshSettings& settings = {},
                                       NavBakeCache* cache = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshSettings& Settings() const;
  bool Empty() const { return polygonCount_ == 0; }
  int TileCount() const { return tileCount_; }
  int PolygonCount() const { return polygonCount_; }
  double BakeMilliseconds() const { return bakeMilliseconds_; }
  // Its tiles are copies of an earlier bake's.
  bool FromCache() const { return fromCache_; }

  // The closest point of the mesh no farther than `maxDistance`.
  std::optional<Vec3> NearestPoint(Vec3 position, float maxDistance) const;
  NavPath FindPath(Vec3 from, Vec3 to) const;
  // Walks the mesh surface from `from` towards `to` (both snapped to the mesh first).
  NavRaycastHit Raycast(Vec3 from, Vec3 to) const;

  // Every polygon as triangles of the detailed surface, three points each.
  std::vector<Vec3> DebugTriangles() const;

  NavMeshCore& Core() const { return *core_; }

 private:
  NavMesh();
  void AddTiles(const NavGeometry& geometry, NavBakeCache* cache);
  void AddTile(const NavBakedTile& tile);

  std::unique_ptr<NavMeshCore> core_;
  int tileCount_ = 0;
  int polygonCount_ = 0;
  double bakeMilliseconds_ = 0;
  bool fromCache_ = false;
};

}  // namespace tl
