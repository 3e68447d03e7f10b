#pragma once
// Bakes the tiles of a navmesh with Recast. Each tile is independent, so tiles bake on
// several threads at once; the result is the same whatever thread bakes which tile.
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace tl {

struct NavTileData {
  int x = 0;
  int z = 0;
  unsigned char* data = nullptr;  // Detour tile data (dtAlloc); the navmesh takes it over
  int size = 0;
  std::vector<std::string> errors;
};

class NavTileBaker {
 public:
  NavTileBaker(const NavGeometry& geometry, const NavMeshSettings& settings, Vec3 origin);

  float TileWorldSize() const { return settings_.cellSize * settings_.tileSize; }
  // An empty tile (nothing walkable in it) comes back without data.
  NavTileData Bake(int tileX, int tileZ) const;

 private:
  struct Bounds {
    float min[3];
    float max[3];
  };
  Bounds TileBounds(int tileX, int tileZ) const;
  std::vector<int> TrianglesIn(const Bounds& bounds) const;

  const NavGeometry& geometry_;
  NavMeshSettings settings_;
  Vec3 origin_;
  std::vector<unsigned char> areas_;   // walkable or not, per triangle
  std::vector<float> triangleBounds_;  // min x, min z, max x, max z per triangle
};

}  // namespace tl
