/*
 * Runs the merge board from stored line to stored line: the line is parsed into cells, purchases
 * and scripted finger drags change them, and the result is read from the board and often from the
 * store as well. Cells are numbered from 0 and hold a soldier's level, or -1 when empty, while
 * badges show the level plus one. The highest level on the board sets the main soldier, and a
 * merge that raises it also changes the selected skin. BoardWorld must store its data before it
 * shows the board, since the board takes its cells from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/Currency.h"
#include "game/KeySave.h"
#include "hero/HeroSkinManager.h"
#include "merge/CarLevel.h"
#include "merge/CarsMergeManager.h"
#include "merge/Item.h"
#include "merge/Platform.h"
#include "merge/Tutorial.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Layers.h"
#include "platform/data/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

using Cells = std::vector<int>;

// The board template shown in an empty scene, from a stored line (none for a first start).
class BoardWorld {
 public:
  // An empty line is not written at all, so the board finds no entry, as on a first start.
  explicit BoardWorld(const std::string& line = "", bool tutorialDone = true) {
    if (!line.empty()) tl::Prefs::SetString(CarsMergeManager::_sk_itemsData, line);
    if (tutorialDone) CarsMerge::Tutorial::SetCompleted(true);
    CarsMergeManager::Show();
    ctx.Step();
    board = CarsMergeManager::Instance();
  }

  tl::Vec2 ScreenOf(tl::Vec3 world) const {
    tl::Vec3 s = board->Camera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  tl::Vec2 CellPoint(int cell) const {
    return ScreenOf(board->PlatformAt(cell)->GetTransform().Position());
  }
  // A finger on the soldier of `from`, dragged to `to` and lifted; then the flights land.
  void Drag(int from, tl::Vec2 to) {
    // One step for the press, eight for the move and one for the release make the ten steps below.
    ctx.Script().Press(CellPoint(from)).MoveTo(to, 8).Release();
    ctx.Step(10);
  }
  // Half a second outlasts the flight of a fifth of a second, so positions and CanDragCar are
  // final afterwards.
  void Settle() { ctx.Simulate(0.5f); }
  std::string Stored() const { return tl::Prefs::GetString(CarsMergeManager::_sk_itemsData); }
  // A dragged soldier still belongs to its cell, so this follows the finger during a drag. An
  // empty cell gives a far-off point, which makes a distance check fail instead of reading through
  // null.
  tl::Vec3 SoldierAt(int cell) const {
    CarsMerge::Item* car = board->PlatformAt(cell)->Car();
    return car ? car->GetTransform().Position() : tl::Vec3{-999, -999, -999};
  }

  // Declared before ctx, so it is built first and destroyed last and also hears what is logged
  // while the context starts and ends.
  tl::LogCapture log;
  tl::test::GameTestContext ctx;
  CarsMergeManager* board = nullptr;
};

TEST(MergeBoardTest, AFirstStartHasOneSoldierInCellFourAndAMainSoldierOfLevelZero) {
  BoardWorld w;
  ASSERT_NE(w.board, nullptr);
  EXPECT_EQ(w.board->FieldData(), (Cells{-1, -1, -1, -1, 0, -1, -1, -1, -1}));
  // The starting board is stored at once, before the player does anything.
  EXPECT_EQ(w.Stored(), "-1,-1,-1,-1,0,-1,-1,-1,-1");
  ASSERT_EQ(w.board->ActiveCars().size(), 1u);
  CarsMerge::Item* soldier = w.board->ActiveCars()[0];
  EXPECT_EQ(w.board->PlatformAt(4)->Car(), soldier);
  ASSERT_NE(soldier->Badge(), nullptr);
  EXPECT_EQ(soldier->Badge()->Shown(), "1");
  ASSERT_NE(w.board->MainCar(), nullptr);
  EXPECT_EQ(w.board->MainCar()->Id, 0);
  EXPECT_EQ(w.board->MainCar()->Badge()->Shown(), "1");
  EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 0);
  int layer = tl::Layers::NameToLayer("Merge Renderer");
  EXPECT_EQ(soldier->GetObject().Layer(), layer);
  EXPECT_FALSE(w.board->Camera()->cullingMask & ~static_cast<int>(tl::Layers::Bit(layer)))
      << "the board camera draws the board only";
}

TEST(MergeBoardTest, StoredLinesBecomeSoundBoardsAndCorruptPartsAreReported) {
  struct Case {
    const char* line;
    Cells cells;
    bool reported;
  };
  // A bad part empties its own cell and leaves the others: in the fourth line only the 1 survives,
  // as a letter, a leading space, an empty part and -5 all become -1. 99999999999 does not fit an
  // int and 2000 is refused, while 1000 is kept. Short lines are filled with -1, and parts beyond
  // the ninth are dropped; both are reported.
  const std::vector<Case> cases = {
      {"0,0", {0, 0, -1, -1, -1, -1, -1, -1, -1}, true},
      {"-1,2,-1,-1,3,-1,-1,-1,0", {-1, 2, -1, -1, 3, -1, -1, -1, 0}, false},
      {"0,0,0,0,0,0,0,0,0,4,4", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"a,1, 2,,x7,-5", {-1, 1, -1, -1, -1, -1, -1, -1, -1}, true},
      {"99999999999,2000,1000", {-1, -1, 1000, -1, -1, -1, -1, -1, -1}, true},
  };
  for (const Case& c : cases) {
    BoardWorld w(c.line);
    EXPECT_EQ(w.board->FieldData(), c.cells) << c.line;
    EXPECT_EQ(w.log.Count(tl::LogLevel::Error) > 0, c.reported) << c.line;
    if (c.reported) {
      EXPECT_TRUE(w.log.Contains("merge_itemsData")) << c.line;
    }
    int highest = *std::max_element(c.cells.begin(), c.cells.end());
    EXPECT_EQ(w.board->MainCar()->Id, std::max(highest, 0)) << c.line;
    EXPECT_EQ(w.board->ActiveCars().size(),
              static_cast<size_t>(std::count_if(c.cells.begin(), c.cells.end(),
                                                [](int n) { return n >= 0; })))
        << c.line;
  }
}

TEST(MergeBoardTest, SkinsFollowTheLevelAndHighLevelsCycleThroughTheLastFive) {
  ASSERT_EQ(HeroSkinManager::SkinCount(), 15);
  // Levels below 15 are their own skin. From 15 on the skin is 10 + level % 5, so 19 gives 14 and
  // 20 starts again at 10.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {3, 3}, {14, 14}, {15, 10},
                                                  {19, 14}, {20, 10}, {1000, 10}};
  for (auto [level, skin] : cases) EXPECT_EQ(CarsMergeManager::GetSkinId(level), skin) << level;
}

TEST(MergeBoardTest, PurchasesTakeTheirPriceAndGiveLevelsByTheFillRule) {
  // One soldier on nine cells leaves room for exactly the eight purchases of the loop.
  BoardWorld w("0");
  Currency::AddMoney(100000);
  std::vector<int> prices, levels;
  for (int n = 0; n < 8; ++n) {
    int before = Currency::Money();
    std::vector<CarsMerge::Item*> cars = w.board->ActiveCars();
    // Read before buying, because each purchase raises the count from which the price is worked
    // out.
    int expected = w.board->ItemPrice();
    w.board->BuyItem(false);
    prices.push_back(before - Currency::Money());
    EXPECT_EQ(prices.back(), expected);
    // The soldier just bought is the last one in ActiveCars.
    levels.push_back(w.board->ActiveCars().back()->Id);
  }
  // The first seven purchases give level 0 and the eighth gives level 1. FillValue below follows
  // the same rule: 6 purchases are 6/7 of the first level, and 10 are three past those seven, at
  // 1.75.
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(prices[0], 0) << "the first soldier is free";
  EXPECT_EQ(CarsMergeManager::SpawnCarsCount(), 8);
  EXPECT_TRUE(w.board->GetFreeCells().empty());
  int money = Currency::Money();
  w.board->BuyItem(false);
  EXPECT_EQ(Currency::Money(), money) << "a full board buys nothing";
  EXPECT_FLOAT_EQ(CarsMergeManager::FillValue(10), 1.75f);
  EXPECT_FLOAT_EQ(CarsMergeManager::FillValue(6), 6.0f / 7);
}

TEST(MergeBoardTest, TooLittleMoneyOrAnAdvertBuysNothing) {
  BoardWorld w;
  // Stored after the board is shown, and the price still follows it. With a count above 0 the free
  // first purchase is over, so there is a price to fall short of.
  tl::Prefs::SetInt(CarsMergeManager::_sk_itemsSpawnCount, 3);
  ASSERT_GT(w.board->ItemPrice(), 0);
  Currency::AddMoney(w.board->ItemPrice() - 1);
  w.board->BuyItem(false);
  // The advert way gives no soldier either; it only logs that it is not enabled.
  w.board->BuyItem(true);
  EXPECT_EQ(w.board->ActiveCars().size(), 1u);
  EXPECT_EQ(Currency::Money(), w.board->ItemPrice() - 1);
  EXPECT_TRUE(w.log.Contains("not enabled"));
}

TEST(MergeBoardTest, DroppingALevelTwoOnALevelTwoMakesALevelThreeMainSoldierAndSkin) {
  BoardWorld w("2,2,-1,-1,1");
  int mainChanges = 0, merges = 0;
  tl::Connection a = CarsMergeManager::OnMainCarChanged.Subscribe([&] { ++mainChanges; });
  tl::Connection b = CarsMergeManager::OnCarsMerge.Subscribe([&] { ++merges; });
  // Equal levels merge into the cell dropped on: 2 and 2 become one 3 in cell 1, and cell 0 is
  // emptied. As 3 beats the old highest level of 2, the main soldier and the selected skin change
  // once.
  w.Drag(0, w.CellPoint(1));
  w.Settle();
  EXPECT_EQ(w.board->FieldData(), (Cells{-1, 3, -1, -1, 1, -1, -1, -1, -1}));
  EXPECT_EQ(w.Stored(), "-1,3,-1,-1,1,-1,-1,-1,-1");
  EXPECT_EQ(w.board->PlatformAt(0)->Car(), nullptr);
  EXPECT_EQ(w.board->PlatformAt(1)->Car()->Id, 3);
  EXPECT_EQ(w.board->PlatformAt(1)->Car()->Badge()->Shown(), "4");
  EXPECT_EQ(w.board->MainCar()->Id, 3);
  EXPECT_EQ(KeySave::GetInt(KeySave::selectedSkinId), 3);
  EXPECT_EQ(merges, 1);
  EXPECT_EQ(mainChanges, 1);
  EXPECT_TRUE(w.board->CanDragCar);

  // Levels 1 and 3 differ, so the two trade cells. The highest level is still 3.
  w.Drag(4, w.CellPoint(1));
  w.Settle();
  EXPECT_EQ(w.board->FieldData()[1], 1) << "a swap with another level";
  EXPECT_EQ(w.board->FieldData()[4], 3);
  EXPECT_EQ(mainChanges, 1) << "a swap is not a new main soldier";
}

// Moves and swaps when the tutorial is done; before it, only merges: the soldier flies home.
TEST(MergeBoardTest, DropsMoveOrSwapAfterTheTutorialAndFlyHomeBeforeIt) {
  for (bool done : {true, false}) {
    BoardWorld w("0,1", done);
    tl::Vec3 home = w.SoldierAt(0);
    w.Drag(0, w.CellPoint(4));
    w.Settle();
    EXPECT_EQ(w.board->FieldData()[0], done ? -1 : 0) << "onto an empty cell, done " << done;
    EXPECT_EQ(w.board->FieldData()[4], done ? 0 : -1) << done;
    // Aims at wherever the first soldier now stands: cell 4 if its move was allowed, cell 0 if it
    // flew home. Either way a level 1 lands on a level 0, which is never a merge.
    w.Drag(1, w.CellPoint(done ? 4 : 0));
    w.Settle();
    if (done) {
      EXPECT_EQ(w.board->FieldData(), (Cells{-1, 0, -1, -1, 1, -1, -1, -1, -1}));
      EXPECT_EQ(w.Stored(), "-1,0,-1,-1,1,-1,-1,-1,-1");
    } else {
      EXPECT_EQ(w.board->FieldData(), (Cells{0, 1, -1, -1, -1, -1, -1, -1, -1}));
      EXPECT_LT(tl::Vec3::Distance(w.SoldierAt(0), home), 1e-3f) << "flown back home";
    }
    EXPECT_TRUE(w.board->CanDragCar);
  }
}

TEST(MergeBoardTest, ADropOffEveryCellOrOnTheMainPlatformFliesBackInAFifthOfASecond) {
  BoardWorld w("-1,-1,-1,-1,0");
  tl::Vec3 home = w.SoldierAt(4);
  tl::Vec2 mainPlatform = w.ScreenOf(w.board->MainCar()->BasePosition());
  // Three drops that change nothing: on the main soldier's platform, near the corner of the
  // screen, and on the soldier's own cell.
  for (tl::Vec2 to : {mainPlatform, tl::Vec2{5, 5}, w.CellPoint(4)}) {
    w.ctx.Script().Press(w.CellPoint(4)).MoveTo(to, 8);
    // Nine steps cover the press and the eight moves, so the distance is measured with the finger
    // still down.
    w.ctx.Step(9);
    float away = tl::Vec3::Distance(w.SoldierAt(4), home);
    w.ctx.Script().Release();
    w.ctx.Step(1);
    w.ctx.Simulate(0.1f);
    // Dropped on its own cell the soldier has hardly any way to fly, so the check halfway through
    // the flight is made only after a long drag.
    if (away > 0.3f) {
      EXPECT_GT(tl::Vec3::Distance(w.SoldierAt(4), home), 0.01f) << "still flying";
    }
    // Together with the step and the 0.1 s above this passes 0.2 s, so the soldier must be home.
    w.ctx.Simulate(0.12f);
    EXPECT_LT(tl::Vec3::Distance(w.SoldierAt(4), home), 1e-3f) << to.x << "," << to.y;
    EXPECT_EQ(w.board->FieldData()[4], 0);
  }
}

// Hiding ends the drag as a release at that spot would: here over the empty cell 1.
TEST(MergeBoardTest, HidingTheBoardEndsADragAndTheBoardKeepsItsCellsWhenShownAgain) {
  BoardWorld w("0,-1,1");
  w.ctx.Script().Press(w.CellPoint(0)).MoveTo(w.CellPoint(1), 6);
  // Press and six moves: the finger is still down over cell 1 when the board is hidden.
  w.ctx.Step(7);
  CarsMergeManager::Hide();
  w.ctx.Simulate(0.3f);
  // The finger lifts after the drag has already ended, and must not move the soldier a second
  // time.
  w.ctx.Script().Release();
  CarsMergeManager::Show();
  w.ctx.Simulate(0.3f);
  EXPECT_EQ(CarsMergeManager::Instance(), w.board) << "shown again, not made anew";
  EXPECT_EQ(w.board->FieldData(), (Cells{-1, 0, 1, -1, -1, -1, -1, -1, -1}));
  EXPECT_FALSE(w.board->PlatformAt(1)->Car()->Dragging());
  EXPECT_LT(tl::Vec3::Distance(w.SoldierAt(1), w.board->PlatformAt(1)->GetTransform().Position()),
            1e-3f);
}

TEST(MergeBoardTest, ABoardWithoutCellsIsReportedAndLeavesTheStoredLineAlone) {
  tl::LogCapture log;
  tl::test::GameTestContext ctx;
  tl::Prefs::SetString(CarsMergeManager::_sk_itemsData, "3,0");
  tl::SceneObject* o = tl::SceneObject::Create("Empty Board");
  o->AddComponent<CarsMergeManager>();
  ctx.Step();
  // Neither starting nor destroying a board without cells may write its empty field over the
  // player's stored line.
  tl::Destroy(o);
  ctx.Step();
  EXPECT_TRUE(log.Contains("no _platforms"));
  EXPECT_EQ(tl::Prefs::GetString(CarsMergeManager::_sk_itemsData), "3,0");
}

// The board's own sounds: short, audible, and the merge longer than a pick-up.
TEST(MergeBoardTest, TheBoardsSoundsAreShortAudibleClips) {
  tl::test::GameTestContext ctx;
  std::vector<float> lengths;
  for (const char* path : {"Audio/Merge/Pick Up", "Audio/Merge/Put Down", "Audio/Merge/Merge"}) {
    auto clip = tl::Assets::Load<tl::AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    float peak = 0;
    for (float sample : clip->Samples()) peak = std::max(peak, std::abs(sample));
    // The lower bound catches a silent clip; 1.0 is full scale for a sample.
    EXPECT_GT(peak, 0.1f) << path;
    EXPECT_LE(peak, 1.0f) << path;
    EXPECT_LT(clip->Length(), 0.8f) << path;
    lengths.push_back(clip->Length());
  }
  // Lengths are kept in the order of the paths, so 2 is the merge and 0 the pick-up.
  EXPECT_GT(lengths[2], lengths[0]);
}

}  // namespace
}  // namespace game
