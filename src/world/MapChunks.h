#pragma once
// The ground of a level as a grid of equal tiles, filled in around the hero: the 3 x 3 block
// around his cell is shown, tiles for new cells come from pools (or are made once), and the
// cells left behind are hidden and their tiles pooled. Two rows use their own side tiles.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"
#include "world/ChunkCell.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class MapChunks : public tl::Behaviour {
 public:
  struct Chunk {
    bool IsStatic = false;
    int Type = 0;  // 0 middle, -1 left side, 1 right side
    ChunkCell Position;
    tl::Ref<tl::SceneObject> Tile;
  };

  static void Describe(tl::Fields<MapChunks>& f);

  ChunkCell GetChunkPosition(tl::Vec3 position) const;
  tl::Vec3 TilePosition(ChunkCell cell) const;

  ChunkCell CurrentChunk() const { return _currentChunk; }
  const std::vector<Chunk>& Chunks() const { return _chunks; }
  // The first chunk recorded for a cell; null when none is.
  const Chunk* FindChunk(ChunkCell cell) const;
  size_t FreeTiles(int type) const { return Pool(type).size(); }

  void OnCreate() override;
  void OnStart() override;
  void EveryFrame() override;

 private:
  void ChangeChunks(ChunkCell current, ChunkCell previous);
  void ShowCell(ChunkCell cell);
  void ReleaseCell(ChunkCell cell);
  int KindOf(ChunkCell cell) const;
  tl::SceneObject* TakeTile(int type, tl::Vec3 position);
  int FramesInHalfSecond() const;
  std::vector<tl::Ref<tl::SceneObject>>& Pool(int type);
  const std::vector<tl::Ref<tl::SceneObject>>& Pool(int type) const;
  const tl::TemplateRef& PrefabOf(int type) const;

  tl::Vec3 _startPosition;
  tl::Vec2 _size{10, 10};
  tl::TemplateRef _tilePrefab;
  tl::TemplateRef _tilePrefabLeftSide;
  tl::TemplateRef _tilePrefabRightSide;
  ChunkCell _leftSideBeginCell;
  ChunkCell _rightSideBeginCell;
  int _updateFrame = 0;
  ChunkCell _currentChunk{99, 99};
  std::vector<Chunk> _chunks;
  std::vector<tl::Ref<tl::SceneObject>> _freeTiles;
  std::vector<tl::Ref<tl::SceneObject>> _freeLeftTiles;
  std::vector<tl::Ref<tl::SceneObject>> _freeRightTiles;
  tl::Connection _teleport;
};

}  // namespace game
