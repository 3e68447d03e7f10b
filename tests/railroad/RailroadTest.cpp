/*
 * Checks the railway's bookkeeping: how many pieces a level gets, where they are scattered, which
 * gaps remain and how far the train may go. Most of it is settled while the test world is being
 * built, so those tests only read the result. The others build parts one by one or restore them
 * from a save, and watch the events, the train's limits and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/render/gl/MeshRenderer.h"
#include "railroad/RailwayTestWorld.h"

namespace game::test {
namespace {

using Log = std::vector<std::string>;

// Measures across the ground and ignores height, since pieces lie 1 m up. The small slack keeps a
// piece placed exactly on the radius from being missed by rounding.
int CountNear(const std::vector<RailsItem*>& items, tl::Vec3 at, float radius) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](RailsItem* i) {
    tl::Vec3 p = i->Position();
    return tl::Vec2{p.x - at.x, p.z - at.z}.Length() <= radius + 1e-3f;
  }));
}

// 5 gaps of 4 parts: 24 pieces in all, 16 on the ground and 8 for enemies. The ground pieces
// fill the first four gaps, 4 each, and leave the fifth bare.
TEST(RailroadTest, CountsThePiecesAndScattersTheGroundShareOverTheFirstGaps) {
  // Equal radii put the pieces exactly 1 m from a segment's position. Segments start 8 m apart, so
  // no piece is counted for two of them.
  RailwayTestWorld w({.minRadius = 1, .maxRadius = 1});
  EXPECT_EQ(w.railroad->TotalNeedBuildParts(), 20);
  EXPECT_EQ(w.railroad->RailsSpawnOnEnemies(), 8);
  std::vector<RailsItem*> ground = RailwayTestWorld::Items(RailsItem::Phase::Free);
  ASSERT_EQ(ground.size(), 16u);
  for (int s = 0; s < 5; ++s)
    EXPECT_EQ(CountNear(ground, w.segments[s]->GetTransform().Position(), 1), s < 4 ? 4 : 0)
        << "segment " << s;
  for (RailsItem* item : ground) EXPECT_FLOAT_EQ(item->Position().y, 1);
  EXPECT_TRUE(w.railroad->DroppedRails().empty()) << "scattered pieces never landed";
}

TEST(RailroadTest, RoundsThePieceCountHalfToEven) {
  // With nothing on the ground, the enemies' share is the whole count. 5 parts at -50 % give 2.5,
  // which goes down to 2, and 7 give 3.5, which goes up to 4; 4 parts at +10 % give 4.4 and so 4.
  struct Case {
    int parts, extra, pieces;
  } cases[] = {{5, -50, 2}, {7, -50, 4}, {20, 20, 24}, {4, 10, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    RailwayTestWorld w({.segments = "G", .groundPercent = 0, .extraPercent = c.extra,
                        .partsPerGap = c.parts});
    EXPECT_EQ(w.railroad->RailsSpawnOnEnemies(), c.pieces);
  }
}

// Built segments keep their slot on the path: the gaps after one start further on.
TEST(RailroadTest, ABuiltSegmentBetweenGapsShiftsTheLaterStartsAndIsNeverToBuild) {
  RailwayTestWorld w({.segments = "GAG"});
  const auto& gaps = w.railroad->UnbuildRails();
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_EQ(gaps[0].Rails.Get(), w.segments[0]);
  // The second gap is the third segment, so it starts at 2 * 8 = 16 m and not at 8.
  EXPECT_FLOAT_EQ(gaps[1].StartDistance, 16);
  EXPECT_EQ(gaps[1].Rails.Get(), w.segments[2]);
  EXPECT_EQ(w.railroad->TotalNeedBuildParts(), 8);
  EXPECT_FLOAT_EQ(w.railroad->GetTrainBeginDistance(), 0);
}

TEST(RailroadTest, GapsAreGhostsUntilEachPartIsBuiltAndCompletingOneLetsTheTrainOn) {
  RailwayTestWorld w({.segments = "GAG"});
  Log log;
  tl::Connections c;
  c += w.railroad->OnRailsPartBuild.Subscribe([&] { log.push_back("part"); });
  c += w.railroad->OnRailsBuild.Subscribe([&] { log.push_back("segment"); });
  c += w.railroad->OnAllRailsBuild.Subscribe([&] { log.push_back("all"); });
  Rails& first = *w.segments[0];
  tl::Transform* part = first.GetRailsPart(0);
  ASSERT_NE(part, nullptr);
  auto* mesh = part->GetObject().GetComponent<tl::MeshRenderer>();
  EXPECT_EQ(mesh->materials[0].Path(), "Materials/Railroad/Rails Ghost");
  tl::Vec3 ghostScale = part->LocalScale();
  EXPECT_LT(first.GetRailsPart(0)->Position().z, first.GetRailsPart(3)->Position().z)
      << "built from the segment's start outward";

  first.BuildPart();
  EXPECT_EQ(mesh->materials[0].Path(), "Materials/Railroad/Ballast");
  // A ghost part is drawn at 0.95 of its full size, so building it divides the scale by 0.95.
  EXPECT_NEAR(part->LocalScale().x, ghostScale.x / 0.95f, 1e-4f);
  EXPECT_EQ(first.GetRailsPart(1)->GetObject().GetComponent<tl::MeshRenderer>()->materials[0].Path(),
            "Materials/Railroad/Rails Ghost");
  for (int i = 0; i < 3; ++i) first.BuildPart();
  EXPECT_EQ(log, (Log{"part", "part", "part", "part", "segment"}));
  // The limit jumps to the start of the next gap at 16 m, because the segment between is already
  // built.
  EXPECT_EQ(w.train->limits, std::vector<float>{16});
  EXPECT_EQ(w.railroad->GetNextRailsInfo().Rails.Get(), w.segments[2]);

  log.clear();
  for (int i = 0; i < 4; ++i) w.segments[2]->BuildPart();
  // For the last gap, the event for the whole railway comes before the one for the segment;
  // listeners see them in this order.
  EXPECT_EQ(log, (Log{"part", "part", "part", "part", "all", "segment"}));
  EXPECT_FLOAT_EQ(w.train->limits.back(), w.path->TotalDistance());
  EXPECT_EQ(w.railroad->GetNextRailsInfo().Rails.Get(), nullptr) << "an empty record at the end";
  // Only the parts of the two gaps count, 4 + 4; the segment built from the start adds none.
  EXPECT_EQ(w.railroad->TotalBuildedParts(), 8);
}

TEST(RailroadTest, TakingAPieceThatNeverLandedStillAnnouncesTheChange) {
  RailwayTestWorld w;
  int changes = 0;
  tl::Connection c = w.railroad->OnDroppedRailsChange.Subscribe([&] { ++changes; });
  // A scattered piece is free but not on the dropped list, so the event can't depend on finding it
  // there.
  RailsItem* ground = RailwayTestWorld::Items(RailsItem::Phase::Free).front();
  w.railroad->TakeRailsItem(*ground);
  EXPECT_EQ(changes, 1);
}

TEST(RailroadTest, MorePiecesOnTheGroundThanPartsLeavesSomeUnplacedAndSaysSo) {
  // Capturing has to begin before the world is made, since the message is logged while the railway
  // starts.
  tl::LogCapture log;
  // 8 pieces for 4 parts: more than the gap can take, so each part gets one on a coin flip.
  RailwayTestWorld w({.segments = "G", .groundPercent = 100, .extraPercent = 100});
  // How many get placed is random, so the test takes the number it finds and expects the log to
  // name the rest of the 8.
  size_t placed = RailwayTestWorld::Items(RailsItem::Phase::Free).size();
  EXPECT_LE(placed, 4u);
  EXPECT_TRUE(log.Contains("Exist not spawned rails " + std::to_string(8 - placed)));
}

TEST(RailroadTest, RestoringSavedPartsBuildsThemAtOnce) {
  tl::LogCapture log;
  // 8 parts and 20 % extra make 9.6, rounded to 10 pieces, all for enemies. Restoring 6 fills the
  // first gap with 4, puts 2 in the second and leaves 10 - 6 = 4.
  RailwayTestWorld w({.segments = "GG", .groundPercent = 0});
  w.railroad->BuildRailsFromSaveData(6);
  EXPECT_EQ(w.segments[0]->ActiveParts(), 4);
  EXPECT_EQ(w.segments[1]->ActiveParts(), 2);
  EXPECT_EQ(w.railroad->RailsSpawnOnEnemies(), 10 - 6) << "each restored part came from an enemy";
  EXPECT_TRUE(log.Contains("Total enemies rails 10"));
  EXPECT_TRUE(log.Contains("Total enemies rails 4"));
  // Just 2 parts are left to build, so the other 3 of these 5 are dropped.
  w.railroad->BuildRailsFromSaveData(5);
  EXPECT_EQ(w.railroad->TotalBuildedParts(), 8) << "nothing past the last gap";
}

}  // namespace
}  // namespace game::test
