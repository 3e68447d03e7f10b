/*
 * Keeps ground under the hero by turning his position into a grid cell and acting only when that
 * cell changes. OnCreate records the tiles already placed in the level, and EveryFrame then checks
 * the cell about twice a second. On a change the new block is shown first and cells behind are
 * released after. _chunks is the one record of which cell holds which tile; a streamed tile moves
 * between it and the pool of its type.
 */
#include "world/MapChunks.h"

#include <algorithm>
#include <cmath>

#include "hero/Hero.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"
#include "world/MapChunk.h"

namespace game {
namespace {

constexpr float kCheckSeconds = 0.5f;
// cos 45 and sin 45 are the same number, so a diagonal turned by 45 degrees lands exactly on
// an axis.
constexpr float kHalfSqrt2 = 0.70710678f;

constexpr ChunkCell kBlock[] = {{0, 0},  {1, 1},   {1, 0},  {1, -1}, {0, -1},
                                {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}};

// Turns a one-step offset to the next of the eight directions. With sign 1, (1, 0) gives 0.71 and
// 0.71 and rounds to (1, 1), while (1, 1) gives 0 and 1.41 and rounds to (0, 1).
ChunkCell Turn45(ChunkCell v, float sign) {
  float x = static_cast<float>(v.x), y = static_cast<float>(v.y);
  float s = sign * kHalfSqrt2;
  return {tl::RoundHalfToEven(x * kHalfSqrt2 - y * s), tl::RoundHalfToEven(x * s + y * kHalfSqrt2)};
}

}  // namespace

void MapChunks::Describe(tl::Fields<MapChunks>& f) {
  f.Field("_startPosition", &MapChunks::_startPosition)
      .Field("_size", &MapChunks::_size)
      .Field("_tilePrefab", &MapChunks::_tilePrefab)
      .Field("_tilePrefabLeftSide", &MapChunks::_tilePrefabLeftSide)
      .Field("_tilePrefabRightSide", &MapChunks::_tilePrefabRightSide)
      .Field("_leftSideBeginCell", &MapChunks::_leftSideBeginCell)
      .Field("_rightSideBeginCell", &MapChunks::_rightSideBeginCell);
}

// Rounds up, so a cell includes its upper edge but not its lower one: with start 0 and size 10, x
// = 12 gives cell 2, which spans 10 to 20. TilePosition gives its middle, 15.
ChunkCell MapChunks::GetChunkPosition(tl::Vec3 position) const {
  return {tl::RoundHalfToEven(std::ceil((position.x - _startPosition.x) / _size.x)),
          tl::RoundHalfToEven(std::ceil((position.z - _startPosition.z) / _size.y))};
}

tl::Vec3 MapChunks::TilePosition(ChunkCell cell) const {
  return {_startPosition.x - _size.x / 2 + _size.x * static_cast<float>(cell.x), _startPosition.y,
          _startPosition.z - _size.y / 2 + _size.y * static_cast<float>(cell.y)};
}

void MapChunks::OnCreate() {
  // The negated comparison refuses NaN too; GetChunkPosition divides by these sizes.
  if (!(_size.x > 0) || !(_size.y > 0)) {
    tl::Log::Error("MapChunks of '{}': _size ({}, {}) must be positive on both axes; the ground "
                   "is not streamed",
                   GetObject().Name(), _size.x, _size.y);
    SetEnabled(false);
    return;
  }
  for (MapChunk* placed : GetObject().GetComponentsInChildren<MapChunk>(true)) {
    tl::SceneObject& tile = placed->GetObject();
    _chunks.push_back({true, 0, GetChunkPosition(tile.GetTransform().Position()), &tile});
  }
  _currentChunk = {99, 99};
}

void MapChunks::OnStart() {
  // Zeroing the counter makes the next EveryFrame check the cell at once after a teleport.
  if (Hero* hero = Hero::Instance.Get())
    _teleport = hero->OnTeleport.Subscribe(this, [this] { _updateFrame = 0; });
}

void MapChunks::EveryFrame() {
  if (--_updateFrame > 0) return;
  // At 60 frames a second this is 30 frames. It is set before the hero is looked up, so a missing
  // hero is also looked for only at this pace.
  _updateFrame = FramesInHalfSecond();
  Hero* hero = Hero::Instance.Get();
  if (!hero) return;
  ChunkCell cell = GetChunkPosition(hero->GetTransform().Position());
  if (cell == _currentChunk) return;
  ChangeChunks(cell, _currentChunk);
  _currentChunk = cell;
}

// While play is paused the frame time is zero and half a second has no number of frames: look
// again on the next frame instead of never.
int MapChunks::FramesInHalfSecond() const {
  float dt = tl::Time::DeltaTime();
  return dt > 0 ? tl::RoundHalfToEven(kCheckSeconds / dt) : 1;
}

// Stepping from (0, 0) to (1, 0) gives v = (-1, 0), so (-1, 0), (-1, -1) and (-1, 1) are released,
// the column left behind. Showing comes first, so tiles freed here are reused at a later change at
// the earliest.
void MapChunks::ChangeChunks(ChunkCell current, ChunkCell previous) {
  for (ChunkCell offset : kBlock) ShowCell(current + offset);
  ChunkCell v = previous - current;
  ReleaseCell(previous + v);
  ReleaseCell(previous + Turn45(v, 1));
  ReleaseCell(previous + Turn45(v, -1));
}

// The pointer leads into _chunks and holds only until a chunk is added or erased.
const MapChunks::Chunk* MapChunks::FindChunk(ChunkCell cell) const {
  auto it = std::find_if(_chunks.begin(), _chunks.end(),
                         [cell](const Chunk& c) { return c.Position == cell; });
  return it == _chunks.end() ? nullptr : &*it;
}

void MapChunks::ShowCell(ChunkCell cell) {
  if (const Chunk* chunk = FindChunk(cell)) {
    if (tl::SceneObject* tile = chunk->Tile.Get()) tile->SetActive(true);
    return;
  }
  int type = KindOf(cell);
  // The cell is recorded even when no tile came, so a failing template is not tried again for it
  // until the cell is released.
  _chunks.push_back({false, type, cell, TakeTile(type, TilePosition(cell))});
}

int MapChunks::KindOf(ChunkCell cell) const {
  if (cell.x <= _leftSideBeginCell.x && cell.y == _leftSideBeginCell.y) return -1;
  if (cell.x >= _rightSideBeginCell.x && cell.y == _rightSideBeginCell.y) return 1;
  return 0;
}

tl::SceneObject* MapChunks::TakeTile(int type, tl::Vec3 position) {
  auto& pool = Pool(type);
  // Tiles are children of this object and live as long as it does; an entry can only read as
  // empty if someone destroyed a tile by hand.
  std::erase_if(pool, [](const tl::Ref<tl::SceneObject>& t) { return !t; });
  if (!pool.empty()) {
    tl::SceneObject* tile = pool.front().Get();
    pool.erase(pool.begin());
    tile->SetActive(true);
    tile->GetTransform().SetPosition(position);
    return tile;
  }
  tl::SceneObject* tile =
      tl::Instantiate(PrefabOf(type), position, tl::Quat::Identity(), &GetObject());
  if (!tile)
    tl::Log::Error("MapChunks of '{}': the tile template '{}' gave no tile", GetObject().Name(),
                   PrefabOf(type).Path());
  return tile;
}

void MapChunks::ReleaseCell(ChunkCell cell) {
  auto it = std::find_if(_chunks.begin(), _chunks.end(),
                         [cell](const Chunk& c) { return c.Position == cell; });
  if (it == _chunks.end()) return;
  tl::SceneObject* tile = it->Tile.Get();
  if (tile) tile->SetActive(false);
  // A placed tile keeps its record, so ShowCell finds it again and puts no pooled tile on top.
  if (it->IsStatic) return;
  // Read before the erase, which invalidates the iterator.
  int type = it->Type;
  _chunks.erase(it);
  if (tile) Pool(type).push_back(tile);
}

// Must sort types the same way as PrefabOf, or a reused tile would show another side's look.
std::vector<tl::Ref<tl::SceneObject>>& MapChunks::Pool(int type) {
  return type == 1 ? _freeRightTiles : type == -1 ? _freeLeftTiles : _freeTiles;
}

const std::vector<tl::Ref<tl::SceneObject>>& MapChunks::Pool(int type) const {
  return type == 1 ? _freeRightTiles : type == -1 ? _freeLeftTiles : _freeTiles;
}

const tl::TemplateRef& MapChunks::PrefabOf(int type) const {
  return type == 1 ? _tilePrefabRightSide : type == -1 ? _tilePrefabLeftSide : _tilePrefab;
}

}  // namespace game
