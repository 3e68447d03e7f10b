/*
 * Bakes a tiled Detour navmesh from triangle geometry and answers nearest point, path and ray
 * queries on it. Bake cleans up the settings, fits the tile grid, takes the tiles from the cache
 * or bakes them on several threads, then adds them one by one on the calling thread. The query
 * object comes last, as it is initialised with the finished mesh. Paths and rays first snap their
 * start to a polygon, because Detour searches from polygon to polygon.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/core/Log.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavMeshCore.h"
#include "platform/nav/NavPolyFlags.h"
#include "platform/nav/NavTileBaker.h"

namespace tl {
namespace {

constexpr int kQueryNodes = 4096;
// A longer path is cut here; its last polygon is then not the goal's, so FindPath reports it as
// partial.
constexpr int kMaxPathPolys = 1024;
// Detour packs tile and polygon indices into 22 bits of a 32-bit reference.
constexpr int kRefIndexBits = 22;
// Every tile keeps room for at least 1024 polygons, which leaves 12 bits, or 4096 tiles, for the
// grid.
constexpr int kMinPolyBits = 10;
constexpr int kMaxBakeThreads = 8;

// The fewest bits that can number `count` things: 1 needs 0, 5 needs 3, 4096 needs 12.
int BitsFor(unsigned int count) {
  int bits = 0;
  while ((1u << bits) < count) ++bits;
  return bits;
}

NavMeshSettings Sanitized(NavMeshSettings s) {
  // Cell sizes are divided by later, so they must stay above zero. The cell height is settled
  // before the agent height, which may not be less than one cell.
  s.cellSize = std::max(s.cellSize, 0.01f);
  s.cellHeight = std::max(s.cellHeight, 0.01f);
  s.agentRadius = std::max(s.agentRadius, 0.0f);
  s.agentHeight = std::max(s.agentHeight, s.cellHeight);
  s.tileSize = std::max(s.tileSize, 16);
  return s;
}

int TilesAlong(float extent, const NavMeshSettings& s) {
  // A tile covered in part counts in full, and a flat extent still gets one. An extent of 100 with
  // cells of 0.25 and 64 cells per tile makes 6.25 tiles, so 7.
  return std::max(1, static_cast<int>(std::ceil(extent / (s.cellSize * s.tileSize))));
}

// Picks the tile grid: tiles grow until the grid fits the bits a 32-bit polygon reference has
// for tiles, then shrink as far as they can without adding a row, since every cell past the
// level's edge and every tile's border costs bake time.
void FitTileGrid(NavMeshSettings& s, Vec3 extent, int& tilesX, int& tilesZ) {
  while (BitsFor(static_cast<unsigned>(TilesAlong(extent.x, s) * TilesAlong(extent.z, s))) >
         kRefIndexBits - kMinPolyBits) {
    s.tileSize *= 2;
    Log::Warning("Navmesh: the level is large for its tile size; tiles grow to {} cells",
                 s.tileSize);
  }
  // The longer side sets the size. In the example of 100 units and 0.25 cells, 400 cells over 7
  // tiles shrink the tile from 64 to 58 cells.
  int along = std::max(TilesAlong(extent.x, s), TilesAlong(extent.z, s));
  float cells = std::max(extent.x, extent.z) / s.cellSize;
  s.tileSize = std::max(16, static_cast<int>(std::ceil(cells / static_cast<float>(along))));
  tilesX = TilesAlong(extent.x, s);
  tilesZ = TilesAlong(extent.z, s);
}

// The cores this process may run on: helpers beyond them (a run pinned to one core) cannot bake
// at the same time and only cost their start and memory of their own.
int UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Each thread draws tile numbers from a shared counter and writes only to that tile's slot, so the
// slots need no lock and the result is in grid order whichever thread finishes first.
std::vector<NavBakedTile> BakeTiles(const NavTileBaker& baker, int tilesX, int tilesZ) {
  std::vector<NavTileData> tiles(static_cast<size_t>(tilesX * tilesZ));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < static_cast<int>(tiles.size()); i = next++) {
      // Tiles are numbered row by row: in a grid 4 wide, tile 6 is x 2, z 1.
      tiles[static_cast<size_t>(i)] = baker.Bake(i % tilesX, i / tilesX);
    }
  };
  int threads = std::min({UsableCores(), static_cast<int>(tiles.size()), kMaxBakeThreads});
  std::vector<std::thread> helpers;
  // Starts at 1 because the calling thread bakes too.
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (auto& h : helpers) h.join();
  std::vector<NavBakedTile> baked;
  baked.reserve(tiles.size());
  for (NavTileData& tile : tiles) {
    baked.push_back({tile.x, tile.z, {}, std::move(tile.errors)});
    // A tile without data is still passed on, so that its errors get logged.
    if (tile.data) baked.back().data.assign(tile.data, tile.data + tile.size);
    dtFree(tile.data);
  }
  return baked;
}

}  // namespace

NavMesh::NavMesh() : core_(std::make_unique<NavMeshCore>()) {}
NavMesh::~NavMesh() = default;

const NavMeshSettings& NavMesh::Settings() const { return core_->settings; }

std::shared_ptr<NavMesh> NavMesh::Bake(const NavGeometry& geometry, const NavMeshSettings& settings,
                                       NavBakeCache* cache) {
  auto start = std::chrono::steady_clock::now();
  std::shared_ptr<NavMesh> navMesh(new NavMesh());
  NavMeshCore& core = *navMesh->core_;
  core.settings = Sanitized(settings);
  core.filter.setIncludeFlags(kNavPolyWalkable);
  core.filter.setExcludeFlags(0);
  navMesh->AddTiles(geometry, cache);
  core.query = dtAllocNavMeshQuery();
  core.query->init(core.mesh, kQueryNodes);
  navMesh->bakeMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Info("Navmesh {}: {} tiles, {} polygons from {} triangles in {:.1f} ms",
            navMesh->fromCache_ ? "taken from an earlier bake" : "baked", navMesh->tileCount_, navMesh->polygonCount_, geometry.TriangleCount(),
            navMesh->bakeMilliseconds_);
  if (navMesh->Empty()) Log::Warning("Navmesh: nothing walkable was found to bake");
  return navMesh;
}

void NavMesh::AddTiles(const NavGeometry& geometry, NavBakeCache* cache) {
  NavMeshCore& core = *core_;
  // Fitting the grid changes the core's settings. The cache is searched and filled under the
  // settings as asked for, so an equal request finds its tiles again.
  const NavMeshSettings asked = core.settings;
  int tilesX = 1;
  int tilesZ = 1;
  FitTileGrid(core.settings, geometry.BoundsMax() - geometry.BoundsMin(), tilesX, tilesZ);
  NavTileBaker baker(geometry, core.settings, geometry.BoundsMin());

  dtNavMeshParams params{};
  dtVcopy(params.orig, Ptr(geometry.BoundsMin()));
  params.tileWidth = baker.TileWorldSize();
  params.tileHeight = baker.TileWorldSize();
  // A grid of 6 by 5 needs 5 bits for its 30 tiles: room for 32 tiles, with 17 bits left for
  // 131072 polygons in each.
  int tileBits = BitsFor(static_cast<unsigned>(tilesX * tilesZ));
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kRefIndexBits - tileBits);
  core.mesh = dtAllocNavMesh();
  core.mesh->init(&params);
  // The mesh is already initialised here, so the query can be set up on it even without any tiles.
  if (geometry.Empty()) return;

  const std::vector<NavBakedTile>* baked = cache ? cache->Find(geometry, asked) : nullptr;
  fromCache_ = baked != nullptr;
  std::vector<NavBakedTile> fresh;
  if (!baked) {
    fresh = BakeTiles(baker, tilesX, tilesZ);
    baked = &fresh;
  }
  for (const NavBakedTile& tile : *baked) AddTile(tile);
  // Must follow the loop above: `baked` points at `fresh`, which the move empties.
  if (cache && !fromCache_) cache->Store(geometry, asked, std::move(fresh));
}

// Detour links tiles up inside their data, so the mesh gets its own copy.
void NavMesh::AddTile(const NavBakedTile& tile) {
  for (const std::string& error : tile.errors) {
    Log::Warning("Navmesh tile ({}, {}): {}", tile.x, tile.z, error);
  }
  if (tile.data.empty()) return;
  int size = static_cast<int>(tile.data.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
  std::copy(tile.data.begin(), tile.data.end(), data);
  dtTileRef ref = 0;
  // With this flag the mesh owns and frees the data once the tile is added. After a failure it
  // still belongs to this method, hence the dtFree.
  if (dtStatusFailed(core_->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, &ref))) {
    dtFree(data);
    Log::Warning("Navmesh tile ({}, {}) could not be added", tile.x, tile.z);
    return;
  }
  ++tileCount_;
  polygonCount_ += core_->mesh->getTileByRef(ref)->header->polyCount;
}

std::optional<Vec3> NavMesh::NearestPoint(Vec3 position, float maxDistance) const {
  Vec3 nearest;
  if (!core_->Nearest(position, {maxDistance, maxDistance, maxDistance}, nearest)) return {};
  // The search covers a box, whose corners lie farther away than maxDistance. With a limit of 1, a
  // point 0.9 off along both x and z is about 1.27 away and is turned down here.
  if (Vec3::Distance(position, nearest) > maxDistance) return {};
  return nearest;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls it straight
// into corners. If either end has no polygon nearby or the search fails, the path comes back
// without corners.
NavPath NavMesh::FindPath(Vec3 from, Vec3 to) const {
  NavPath path;
  const NavMeshCore& core = *core_;
  Vec3 start, end;
  dtPolyRef startRef = core.Nearest(from, core.SnapExtents(), start);
  dtPolyRef endRef = core.Nearest(to, core.SnapExtents(), end);
  if (!startRef || !endRef) return path;

  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  dtStatus status = core.query->findPath(startRef, endRef, Ptr(start), Ptr(end), &core.filter,
                                         polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return path;
  bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
  if (polys[count - 1] != endRef) {
    // The chain stops short of the goal, so the end moves to the point of its last polygon closest
    // to the goal; the corners then stay inside the chain.
    core.query->closestPointOnPoly(polys[count - 1], Ptr(to), Ptr(end), nullptr);
  }

  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  core.query->findStraightPath(Ptr(start), Ptr(end), polys, count, corners, nullptr, nullptr,
                               &cornerCount, kMaxCorners);
  path.corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec3(&corners[i * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

NavRaycastHit NavMesh::Raycast(Vec3 from, Vec3 to) const {
  NavRaycastHit result;
  const NavMeshCore& core = *core_;
  Vec3 start;
  dtPolyRef startRef = core.Nearest(from, core.SnapExtents(), start);
  if (!startRef) {
    // A start away from the mesh counts as blocked on the spot.
    result.hit = true;
    result.position = from;
    return result;
  }
  float t = 0;
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  core.query->raycast(startRef, Ptr(start), Ptr(to), &core.filter, &t, Ptr(result.normal), polys,
                      &count, kMaxPathPolys);
  // Detour leaves t at a huge value when the ray meets no wall; otherwise t is the fraction
  // travelled, so 0.25 of an 8 unit ray stops at 2.
  result.hit = t <= 1.0f;
  result.position = result.hit ? Vec3::LerpUnclamped(start, to, t) : to;
  if (count > 0) {
    // The ray runs in the XZ plane and ignores height, so y is read from the last polygon it
    // crossed.
    core.query->getPolyHeight(polys[count - 1], Ptr(result.position), &result.position.y);
  }
  result.distance = Vec3::Distance(start, result.position);
  return result;
}

std::vector<Vec3> NavMesh::DebugTriangles() const {
  std::vector<Vec3> out;
  const dtNavMesh& mesh = *core_->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // getMaxTiles counts slots, and one without a header is unused.
    if (!tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // These are links between two points and have no surface to draw.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int j = 0; j < detail.triCount; ++j) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // Indices below vertCount name the polygon's own corners, higher ones its extra detail
          // vertices. With 5 corners, index 6 is the detail vertex at vertBase + 1.
          const float* v =
              tri[k] < poly.vertCount
                  ? &tile->verts[poly.verts[tri[k]] * 3]
                  : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          out.push_back(ToVec3(v));
        }
      }
    }
  }
  return out;
}

}  // namespace tl
