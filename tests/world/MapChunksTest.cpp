#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "hero/HeroTestWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Types.h"
#include "world/MapChunk.h"
#include "world/MapChunks.h"

namespace game::test {
namespace {

using tl::Vec3;
using Cells = std::set<std::pair<int, int>>;

constexpr float kSize = 10;
const char* const kMiddle = "Prefabs/Levels/Ground/Arena 1 Tile";
const char* const kLeft = "Prefabs/Levels/Ground/Arena 1 South";
const char* const kRight = "Prefabs/Levels/Ground/Arena 1 North";

template <class V>
void SetChunksField(MapChunks& chunks, const char* name, V value) {
  const tl::TypeInfo* info = tl::Types::Of<MapChunks>();
  const tl::FieldInfo* field = info->FindField(name);
  ASSERT_NE(field, nullptr) << name;
  *static_cast<V*>(field->In(info->fromComponent(&chunks))) = value;
}

// The middle of a cell on the grid from the origin with 10 m cells.
Vec3 Centre(int cx, int cy) { return {kSize * (cx - 0.5f), 0, kSize * (cy - 0.5f)}; }

// A grid from the origin with 10 m cells, the hero standing where a test puts him. Side rows
// are far away unless a test brings them in.
class ChunkWorld {
 public:
  ChunkWorld() {
    hero = world.SpawnHero(Centre(0, 0));
    hero->GetObject().GetComponent<HeroController>()->SetEnabled(false);
    root = tl::SceneObject::Create("Ground Chunks");
    root->SetActive(false);
    chunks = root->AddComponent<MapChunks>();
    SetChunksField(*chunks, "_size", tl::Vec2{kSize, kSize});
    SetChunksField(*chunks, "_tilePrefab", tl::TemplateRef(kMiddle));
    SetChunksField(*chunks, "_tilePrefabLeftSide", tl::TemplateRef(kLeft));
    SetChunksField(*chunks, "_tilePrefabRightSide", tl::TemplateRef(kRight));
    SetChunksField(*chunks, "_leftSideBeginCell", ChunkCell{-1000, 1000});
    SetChunksField(*chunks, "_rightSideBeginCell", ChunkCell{1000, 1000});
  }

  // Activates the grid; its first frame makes the first check.
  void Begin() {
    root->SetActive(true);
    world.ctx.Step();
  }

  // Puts the hero in a cell and lets the next check see him.
  void WalkTo(int cx, int cy) {
    hero->GetTransform().SetPosition(Centre(cx, cy));
    world.ctx.Step(30);
  }

  Cells Shown() const {
    Cells cells;
    for (const MapChunks::Chunk& c : chunks->Chunks())
      if (c.Tile && c.Tile->ActiveSelf()) cells.insert({c.Position.x, c.Position.y});
    return cells;
  }
  static Cells Block(int cx, int cy) {
    Cells cells;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) cells.insert({cx + dx, cy + dy});
    return cells;
  }
  size_t Tiles() const { return static_cast<size_t>(root->GetTransform().ChildCount()); }

  HeroTestWorld world;
  Hero* hero = nullptr;
  tl::SceneObject* root = nullptr;
  MapChunks* chunks = nullptr;
};

class MapChunksTest : public ::testing::Test, public ChunkWorld {};

TEST(MapChunksCellTest, APositionOnACellBorderBelongsToTheLowerCell) {
  tl::test::GameTestContext ctx;
  tl::SceneObject* o = tl::SceneObject::Create("Grid");
  o->SetActive(false);
  MapChunks* grid = o->AddComponent<MapChunks>();
  SetChunksField(*grid, "_size", tl::Vec2{10, 10});
  struct Case {
    float x;
    int cell;
  };
  for (Case c : {Case{10, 1}, {10.01f, 2}, {0, 0}, {0.01f, 1}, {-0.01f, 0}, {-10, -1},
                 {-10.01f, -1}, {-20, -2}}) {
    EXPECT_EQ(grid->GetChunkPosition({c.x, 3, 5}).x, c.cell) << c.x;
    EXPECT_EQ(grid->GetChunkPosition({5, 3, c.x}).y, c.cell) << c.x;
  }
  // Another origin and unequal sides: the tile stands in its cell's middle at the origin's height.
  SetChunksField(*grid, "_startPosition", Vec3{5, -1, -3});
  SetChunksField(*grid, "_size", tl::Vec2{4, 6});
  ChunkCell cell = grid->GetChunkPosition({9, 0, 3});
  EXPECT_EQ(cell, (ChunkCell{1, 1}));
  EXPECT_EQ(grid->TilePosition(cell), (Vec3{7, -1, 0}));
  EXPECT_EQ(grid->TilePosition({-1, 2}), (Vec3{-1, -1, 6}));
}

// The first check starts from the cell (99, 99), around which nothing is recorded.
TEST_F(MapChunksTest, TheFirstCheckShowsTheBlockAroundTheHeroAndPoolsNothing) {
  Begin();
  EXPECT_EQ(chunks->CurrentChunk(), (ChunkCell{0, 0}));
  EXPECT_EQ(Shown(), Block(0, 0));
  EXPECT_EQ(chunks->Chunks().size(), 9u);
  EXPECT_EQ(chunks->FreeTiles(0), 0u);
  for (const MapChunks::Chunk& c : chunks->Chunks())
    EXPECT_EQ(c.Tile->GetTransform().Position(), chunks->TilePosition(c.Position));
}

// One step to a neighbouring cell: the new block is shown and exactly the three cells behind the
// old cell along the step (straight or turned by 45 degrees) are hidden and pooled.
TEST(MapChunksStepTest, AStepReleasesTheThreeCellsBehindTheOldCell) {
  struct Case {
    ChunkCell step;
    std::vector<ChunkCell> released;  // relative to the old cell
  };
  const Case cases[] = {
      {{-1, 0}, {{1, 0}, {1, 1}, {1, -1}}},  // the column two cells behind
      {{1, 0}, {{-1, 0}, {-1, -1}, {-1, 1}}},
      {{0, 1}, {{0, -1}, {1, -1}, {-1, -1}}},
      {{0, -1}, {{0, 1}, {-1, 1}, {1, 1}}},
      {{-1, -1}, {{1, 1}, {0, 1}, {1, 0}}},  // a diagonal leaves two old corners shown
      {{1, 1}, {{-1, -1}, {0, -1}, {-1, 0}}},
      {{1, -1}, {{-1, 1}, {-1, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    ChunkWorld fixture;
    fixture.Begin();
    fixture.WalkTo(c.step.x, c.step.y);
    Cells expected = ChunkWorld::Block(0, 0);
    for (auto cell : ChunkWorld::Block(c.step.x, c.step.y)) expected.insert(cell);
    Cells released;
    for (ChunkCell r : c.released) released.insert({r.x, r.y});
    for (auto cell : released) expected.erase(cell);
    SCOPED_TRACE(testing::Message() << "step " << c.step.x << "," << c.step.y);
    EXPECT_EQ(fixture.chunks->CurrentChunk(), c.step);
    EXPECT_EQ(fixture.Shown(), expected);
    for (auto cell : released)
      EXPECT_EQ(fixture.chunks->FindChunk({cell.first, cell.second}), nullptr);
    EXPECT_EQ(fixture.chunks->FreeTiles(0), 3u);
    // Every recorded cell is shown: released ones left the record.
    EXPECT_EQ(fixture.chunks->Chunks().size(), expected.size());
  }
}

// Walking on reuses the pooled tiles: after the first step no tile is made any more.
TEST_F(MapChunksTest, WalkingOnTakesTilesFromThePool) {
  Begin();
  WalkTo(0, 1);
  size_t made = Tiles();
  EXPECT_EQ(made, 12u);
  for (int cy = 2; cy <= 8; ++cy) WalkTo(0, cy);
  for (int cy = 7; cy >= -3; --cy) WalkTo(0, cy);
  EXPECT_EQ(Tiles(), made);
  EXPECT_EQ(Shown(), Block(0, -3));
  EXPECT_EQ(chunks->FreeTiles(0), 3u);
}

// A jump across many cells: the far cells it releases hold nothing, so the old block stays
// shown, and the new one is shown at the next frame after the teleport.
TEST_F(MapChunksTest, ATeleportShowsTheNewBlockOnTheNextFrame) {
  Begin();
  world.ctx.Step(3);
  hero->SetDataFromSaveData(Centre(6, 0), 100);
  world.ctx.Step();
  EXPECT_EQ(chunks->CurrentChunk(), (ChunkCell{6, 0}));
  Cells expected = Block(0, 0);
  for (auto cell : Block(6, 0)) expected.insert(cell);
  EXPECT_EQ(Shown(), expected);
}

// At 60 frames a second the hero's cell is looked at every 30 frames; while play is paused (no
// frame time) it is looked at every frame, and after the pause the count starts again.
TEST_F(MapChunksTest, TheCellIsCheckedEveryHalfSecondAndEveryFrameWhilePaused) {
  Begin();
  hero->GetTransform().SetPosition(Centre(0, 1));
  world.ctx.Step(29);
  EXPECT_EQ(chunks->CurrentChunk(), (ChunkCell{0, 0}));
  world.ctx.Step();
  EXPECT_EQ(chunks->CurrentChunk(), (ChunkCell{0, 1}));

  world.ctx.Step(29);
  tl::Time::SetTimeScale(0);
  world.ctx.Step(2);
  hero->GetTransform().SetPosition(Centre(0, 2));
  world.ctx.Step();
  EXPECT_EQ(chunks->CurrentChunk(), (ChunkCell{0, 2}));
  tl::Time::SetTimeScale(1);
  world.ctx.Step();
  hero->GetTransform().SetPosition(Centre(0, 3));
  world.ctx.Step(29);
  EXPECT_EQ(chunks->CurrentChunk(), (ChunkCell{0, 2}));
  world.ctx.Step();
  EXPECT_EQ(chunks->CurrentChunk(), (ChunkCell{0, 3}));
}

// Designer-placed tiles are shown and hidden where they lie, never moved or pooled.
TEST_F(MapChunksTest, ADesignerPlacedTileIsOnlyShownAndHidden) {
  tl::SceneObject* placed = tl::SceneObject::Create("Placed Tile");
  placed->AddComponent<MapChunk>();
  placed->GetTransform().SetParent(&root->GetTransform(), false);
  placed->GetTransform().SetPosition({13, 0, 2});
  Begin();
  const MapChunks::Chunk* chunk = chunks->FindChunk({2, 1});
  ASSERT_NE(chunk, nullptr);
  EXPECT_TRUE(chunk->IsStatic);
  EXPECT_EQ(chunk->Tile.Get(), placed);
  EXPECT_TRUE(placed->ActiveSelf()) << "shown as placed until first released";
  WalkTo(1, 0);
  EXPECT_TRUE(placed->ActiveSelf());
  EXPECT_EQ(Tiles(), 9u + 1 + 2) << "the placed tile filled one of the three new cells";
  WalkTo(0, 0);
  WalkTo(-1, 0);
  EXPECT_FALSE(placed->ActiveSelf());
  ASSERT_NE(chunks->FindChunk({2, 1}), nullptr);
  EXPECT_EQ(placed->GetTransform().Position(), (Vec3{13, 0, 2}));
  EXPECT_EQ(chunks->FreeTiles(0), 3u) << "three streamed tiles pooled, the placed one not";
}

// The side rows take their own tiles and give them back to their own pools.
TEST_F(MapChunksTest, SideRowsUseTheirOwnTilesAndPools) {
  SetChunksField(*chunks, "_leftSideBeginCell", ChunkCell{0, 1});
  SetChunksField(*chunks, "_rightSideBeginCell", ChunkCell{1, -1});
  Begin();
  auto type = [&](int cx, int cy) { return chunks->FindChunk({cx, cy})->Type; };
  EXPECT_EQ(type(-1, 1), -1);
  EXPECT_EQ(type(0, 1), -1);
  EXPECT_EQ(type(1, 1), 0) << "beyond the left row's first cell";
  EXPECT_EQ(type(1, -1), 1);
  EXPECT_EQ(type(0, -1), 0);
  EXPECT_EQ(type(-1, 0), 0);
  EXPECT_NE(chunks->FindChunk({0, 1})->Tile->Name().find("South"), std::string::npos);
  EXPECT_NE(chunks->FindChunk({1, -1})->Tile->Name().find("North"), std::string::npos);
  WalkTo(0, 1);  // releases row -1: one right tile, two middle ones
  EXPECT_EQ(chunks->FreeTiles(1), 1u);
  EXPECT_EQ(chunks->FreeTiles(0), 2u);
  EXPECT_EQ(chunks->FreeTiles(-1), 0u);
}

}  // namespace
}  // namespace game::test
