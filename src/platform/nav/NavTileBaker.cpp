/*
 * Bakes one navmesh tile at a time, from level triangles through Recast's voxel and polygon stages
 * to a Detour data block. The constructor works out each triangle's walkability and horizontal
 * bounds once; Bake then picks the triangles that reach its tile and runs the stages on them. Bake
 * is const and keeps its working state in locals, and Recast's messages travel back in the result
 * instead of being logged here.
 */
#include "platform/nav/NavTileBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "platform/nav/NavPolyFlags.h"

namespace tl {
namespace {

// Keeps Recast's complaints so the caller can log them on the main thread.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::vector<std::string> errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    std::string_view text(msg, static_cast<size_t>(len));
    // Warnings are kept as well as errors; progress messages and buffer growth are dropped.
    if (category != RC_LOG_PROGRESS && !IsBufferGrowth(text)) errors.emplace_back(text);
  }

 private:
  // Recast reports growing its own contour buffer as a warning; the bake is fine.
  static bool IsBufferGrowth(std::string_view text) {
    return text.find("Expanding max contours") != std::string_view::npos;
  }
};

// Recast objects come from its own allocators, so each type needs its matching free function
// instead of delete.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast wants most sizes in whole cells while the settings are largely in metres, so this is
// where units change.
rcConfig MakeConfig(const NavMeshSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding never grants an agent more than
  // its settings allow. The defaults give 2.0 / 0.2 = 10 cells of height, 0.4 / 0.2 = 2 of climb
  // and 0.5 / 0.3 = 1.67, so 2, of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Recast compares areas in cells, so the side lengths are squared: 8 becomes 64 and 20 becomes
  // 400.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // Detour tiles cannot hold polygons with more corners than DT_VERTS_PER_POLYGON.
  cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
  cfg.tileSize = s.tileSize;
  // The margin lets geometry beyond the tile's edge shape its border, so erosion does not eat into
  // the seam between tiles. By default it is 2 + 3 = 5 cells, making the grid 128 + 10 = 138 cells
  // wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  // Recast 1.5 crashes building detail meshes without height samples, so some are always taken.
  cfg.detailSampleDist = s.cellSize * std::max(s.detailSampleDistance, 1.0f);
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  return cfg;
}

bool Partition(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg, NavPartition p) {
  switch (p) {
    case NavPartition::Watershed:
      // Watershed regions grow from the distance field, so it has to be built first.
      return rcBuildDistanceField(&ctx, chf) &&
             rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
    case NavPartition::Monotone:
      return rcBuildRegionsMonotone(&ctx, chf, cfg.borderSize, cfg.minRegionArea,
                                    cfg.mergeRegionArea);
    case NavPartition::Layers:
      // Layers take no merge area, so regionMergeSize has no effect with this partition.
      return rcBuildLayerRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea);
  }
  return false;
}

}  // namespace

NavTileBaker::NavTileBaker(const NavGeometry& geometry, const NavMeshSettings& settings,
                           Vec3 origin)
    : geometry_(geometry), settings_(settings), origin_(origin) {
  const auto& v = geometry.Vertices();
  const auto& idx = geometry.Indices();
  int nt = geometry.TriangleCount();
  // Recast's marking only sets triangles that are flat enough and leaves the others as they were,
  // so all start unwalkable.
  areas_.assign(static_cast<size_t>(nt), RC_NULL_AREA);
  BakeContext ctx;
  rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, v.data(), geometry.VertexCount(),
                          idx.data(), nt, areas_.data());
  // This must follow the slope marking, which would otherwise leave flat obstacle tops walkable.
  // Obstacles stay in the triangle list, so they still fill voxels and block the ground under
  // them.
  for (int t = 0; t < nt; ++t) {
    if (geometry.Surfaces()[static_cast<size_t>(t)] == NavSurface::Obstacle)
      areas_[t] = RC_NULL_AREA;
  }
  // Four floats per triangle: min x, min z, max x, max z.
  triangleBounds_.resize(static_cast<size_t>(nt) * 4);
  for (int t = 0; t < nt; ++t) {
    float* b = &triangleBounds_[static_cast<size_t>(t) * 4];
    const float* p = &v[static_cast<size_t>(idx[t * 3]) * 3];
    b[0] = b[2] = p[0];
    b[1] = b[3] = p[2];
    for (int k = 1; k < 3; ++k) {
      p = &v[static_cast<size_t>(idx[t * 3 + k]) * 3];
      b[0] = std::min(b[0], p[0]);
      b[1] = std::min(b[1], p[2]);
      b[2] = std::max(b[2], p[0]);
      b[3] = std::max(b[3], p[2]);
    }
  }
}

NavTileBaker::Bounds NavTileBaker::TileBounds(int tileX, int tileZ) const {
  float size = TileWorldSize();
  // Must equal borderSize in MakeConfig, here in metres (5 * 0.3 = 1.5), or the bounds and the
  // grid's cell count would disagree.
  float border = (std::ceil(settings_.agentRadius / settings_.cellSize) + 3) * settings_.cellSize;
  Bounds b{};
  b.min[0] = origin_.x + tileX * size - border;
  // Voxel tops round up to whole cells: starting the grid just under the lowest ground makes
  // that ground's voxels end (nearly) at its true height instead of a cell above it.
  b.min[1] = geometry_.BoundsMin().y - 0.9f * settings_.cellHeight;
  b.min[2] = origin_.z + tileZ * size - border;
  b.max[0] = origin_.x + (tileX + 1) * size + border;
  // Headroom above the highest surface, so agents standing on it still fit.
  b.max[1] = geometry_.BoundsMax().y + settings_.agentHeight;
  b.max[2] = origin_.z + (tileZ + 1) * size + border;
  return b;
}

std::vector<int> NavTileBaker::TrianglesIn(const Bounds& bounds) const {
  std::vector<int> found;
  for (int t = 0; t < geometry_.TriangleCount(); ++t) {
    const float* b = &triangleBounds_[static_cast<size_t>(t) * 4];
    // Boxes that merely touch count as overlapping. Height is not tested, as a tile spans the
    // level's full height.
    if (b[0] <= bounds.max[0] && b[2] >= bounds.min[0] && b[1] <= bounds.max[2] &&
        b[3] >= bounds.min[2]) {
      found.push_back(t);
    }
  }
  return found;
}

NavTileData NavTileBaker::Bake(int tileX, int tileZ) const {
  NavTileData out;
  out.x = tileX;
  out.z = tileZ;
  Bounds bounds = TileBounds(tileX, tileZ);
  std::vector<int> triangles = TrianglesIn(bounds);
  // No triangle reaches this tile, so it is returned with its coordinates and no errors.
  if (triangles.empty()) return out;

  BakeContext ctx;
  rcConfig cfg = MakeConfig(settings_);
  rcVcopy(cfg.bmin, bounds.min);
  rcVcopy(cfg.bmax, bounds.max);

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(triangles.size() * 3);
  areas.reserve(triangles.size());
  const auto& idx = geometry_.Indices();
  // One area goes with every three indices. The indices still refer to the full vertex array, so
  // they need no renumbering.
  for (int t : triangles) {
    tris.insert(tris.end(), {idx[t * 3], idx[t * 3 + 1], idx[t * 3 + 2]});
    areas.push_back(areas_[static_cast<size_t>(t)]);
  }

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  // The chain stops at the first failing step, so no later step works on half-built input.
  bool ok =
      rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                          cfg.ch) &&
      rcRasterizeTriangles(&ctx, geometry_.Vertices().data(), geometry_.VertexCount(), tris.data(),
                           areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb);
  if (ok) {
    // These filters change which spans are walkable, so they run before the compact heightfield,
    // which keeps walkable spans only. The first one makes low steps within the climb height
    // walkable again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
         rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
         Partition(ctx, *chf, cfg, settings_.partition) &&
         rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
         rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
         rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh);
  }
  // Moved out before the early return so that a failed tile still reports its messages.
  out.errors = std::move(ctx.errors);
  if (!ok || pmesh->npolys == 0) return out;

  for (int i = 0; i < pmesh->npolys; ++i) {
    // Detour's standard filter passes no polygon whose flags are 0.
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavPolyWalkable : 0;
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes these in world units, not the rounded cell counts in cfg.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  params.tileX = tileX;
  // Detour's tile y is the second horizontal axis, which is z here.
  params.tileY = tileZ;
  params.tileLayer = 0;
  // The polygon mesh's bounds already exclude the border, unlike cfg.bmin and cfg.bmax.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // Detour allocates the block and copies the mesh into it, so the Recast objects can be freed on
  // return. The block itself passes to the caller.
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    // Detour indexes vertices with 16 bits and refuses 0xffff or more, hence the separate message.
    out.errors.push_back(pmesh->nverts >= 0xffff ? "tile has too many vertices"
                                                 : "tile data could not be created");
  }
  return out;
}

}  // namespace tl
