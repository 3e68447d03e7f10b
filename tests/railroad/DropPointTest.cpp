/*
 * Checks the station that takes pieces from a hero standing at it and builds them into the current
 * gap. Pieces leave the stack one at a time, fly, and count as built only on arrival, so the tests
 * step time between those moments and compare the stack, the pieces in flight and the built parts.
 * Once a gap is full the station moves to the next, and after the last it hides.
 */
#include <gtest/gtest.h>

#include "railroad/HeroInventory.h"
#include "railroad/RailwaySnapshot.h"
#include "railroad/RailwayTestWorld.h"

namespace game::test {
namespace {

// A railway of two gaps with its station, a hero far off the track and a roomy stack.
class DropPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = w.world.SpawnHero(kAway);
    w.world.ctx.Step();
    inventory = HeroInventory::Instance.Get();
    ASSERT_NE(inventory, nullptr);
    // Raised from the usual five so that a hero can hold more than the 4 parts one gap takes.
    tl::test::SetDesignerField(*inventory, "_maxRailsInHands", 10);
    w.world.BeginLevel();
    w.world.ctx.Step();
  }
  void Carry(int pieces) {
    for (int i = 0; i < pieces; ++i) inventory->SpawnRailsItem();
  }
  // Moves the hero through the save-data call with his health unchanged, then steps once so that
  // the scene reacts to the new place.
  void Teleport(tl::Vec3 at) {
    hero->SetDataFromSaveData(at, hero->CurrentHP());
    w.world.ctx.Step();
  }
  void EnterStation() { Teleport(w.station->GetTransform().Position()); }
  int Flying() const { return static_cast<int>(RailwayTestWorld::Items(RailsItem::Phase::Flying).size()); }

  static constexpr tl::Vec3 kAway{-40, 0, 4};
  RailwayTestWorld w{{.segments = "GG", .groundPercent = 0, .dropPoint = true}};
  Hero* hero = nullptr;
  HeroInventory* inventory = nullptr;
};

TEST_F(DropPointTest, StandsSixMetresRightOfTheMiddleOfTheFirstGap) {
  // The first segment is 8 m long and starts at z = 0, so its middle is at z = 4.
  tl::Vec3 at = w.station->GetTransform().Position();
  EXPECT_NEAR(at.x, 6, 1e-4f);
  EXPECT_NEAR(at.z, 4, 1e-4f);
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_EQ(w.station->CountText(), "0 / 4");
}

// Ten pieces at a 4-part gap: exactly 4 go, one every 0.3 s; 6 stay until the hero comes back
// to the station at the next gap.
TEST_F(DropPointTest, TakesOnePieceEveryTakeTimeUpToTheSegmentsParts) {
  Carry(10);
  EnterStation();
  w.world.ctx.Simulate(0.25f);
  EXPECT_EQ(inventory->Count(), 10) << "nothing before the first 0.3 s";
  w.world.ctx.Simulate(0.1f);
  EXPECT_EQ(inventory->Count(), 9);
  EXPECT_EQ(w.station->CountText(), "0 / 4") << "a piece in the air is not built yet";
  // About 1.35 s have passed, enough for takes at 0.3, 0.6, 0.9 and 1.2 s: 10 - 4 = 6. The next
  // second shows that no fifth piece goes.
  w.world.ctx.Simulate(1.0f);
  EXPECT_EQ(inventory->Count(), 6);
  w.world.ctx.Simulate(1.0f);
  EXPECT_EQ(inventory->Count(), 6);
  EXPECT_EQ(w.segments[0]->ActiveParts(), 4);
  EXPECT_EQ(w.station->ActiveRails(), w.segments[1]) << "moved on to the next gap";
  EXPECT_EQ(w.station->CountText(), "0 / 4");

  Teleport(kAway);
  // Reads the station's position afresh, which by now is beside the second gap.
  EnterStation();
  w.world.ctx.Simulate(2.5f);
  EXPECT_EQ(inventory->Count(), 2);
  EXPECT_EQ(w.segments[1]->ActiveParts(), 4);
  EXPECT_FALSE(w.station->GetObject().ActiveInHierarchy()) << "hidden once the railway is done";
  RailwaySnapshot s = RailwaySnapshot::Of(*w.railroad);
  EXPECT_EQ(s.railsBuilt, 8);
  EXPECT_EQ(s.nextGap, -1);
  EXPECT_FALSE(s.dropPoint.visible);
  EXPECT_EQ(s.stackCount, 2);
}

TEST_F(DropPointTest, AHeroWhoLeavesTooSoonGivesNothing) {
  Carry(3);
  EnterStation();
  w.world.ctx.Simulate(0.2f);
  Teleport(kAway);
  w.world.ctx.Simulate(1.0f);
  EXPECT_EQ(inventory->Count(), 3);
  EXPECT_EQ(w.segments[0]->ActiveParts(), 0);
}

TEST_F(DropPointTest, PiecesInFlightStillBuildWhenTheHeroLeaves) {
  Carry(3);
  EnterStation();
  // Long enough for the takes at 0.3 and 0.6 s but not for a third, and both pieces are still in
  // the air.
  w.world.ctx.Simulate(0.65f);
  EXPECT_EQ(Flying(), 2);
  Teleport(kAway);
  w.world.ctx.Simulate(1.0f);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(w.segments[0]->ActiveParts(), 2);
  EXPECT_EQ(w.station->CountText(), "2 / 4");
  EXPECT_EQ(inventory->Count(), 1);
}

}  // namespace
}  // namespace game::test
