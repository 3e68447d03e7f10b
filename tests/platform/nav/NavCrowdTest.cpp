/*
 * Runs agents over a baked field and checks where they end up, how they stop and how they avoid
 * each other. A test adds agents, gives them destinations and lets RunCrowd advance the simulation
 * for some seconds, optionally with a callback that records extremes along the way. Paths are not
 * planned when a destination is set but during later updates, within a budget. Distances are
 * mostly measured flat with tolerances, because steering and frame steps make exact positions
 * unsuitable. Many tests walk along z = 18, which is clear of the wall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavTestField.h"

namespace tl::test {
namespace {

// A wall across the middle of the field with a way around at either end.
const NavBox kWall{{0, 0, 0}, 1, 12};

class NavCrowdTest : public ::testing::Test {
 protected:
  // The mesh comes before the crowd that is built from it. Each test gets a fresh fixture and so a
  // crowd of its own.
  std::shared_ptr<NavMesh> mesh_ = NavMesh::Bake(FieldGeometry(60, {kWall}));
  NavCrowd crowd_{mesh_};
};

TEST_F(NavCrowdTest, ReachesAMovingTargetAroundAWall) {
  NavAgentParams params;
  params.speed = 4;
  params.stoppingDistance = 1;
  NavAgentId agent = crowd_.Add({-10, 0, 0}, params);
  Vec3 target{10, 0, -6};
  bool enteredWall = false;
  float closest = 1e9f;
  RunCrowd(crowd_, 25, [&] {
    // From z = -6 to 6 at 1.5 m/s takes 8 of the 25 seconds, so the agent has time to catch up
    // after the target halts.
    target.z = std::min(target.z + 1.5f * kNavFrame, 6.0f);  // strolls along the far side
    // A failed ASSERT leaves just this callback; the run itself goes on.
    ASSERT_TRUE(crowd_.SetDestination(agent, target));
    enteredWall = enteredWall || kWall.Covers(crowd_.Position(agent), 0.3f);
    closest = std::min(closest, Flat(crowd_.Position(agent), target));
  });
  EXPECT_FALSE(enteredWall);
  EXPECT_LT(Flat(crowd_.Position(agent), target), 1.2f);
  // The wall reaches to x = 1, so the agent has come round to the target's side.
  EXPECT_GT(crowd_.Position(agent).x, 1);
  // The stopping distance is 1, and the margin of 0.2 allows for a small overshoot.
  EXPECT_GT(closest, 0.8f);  // never walks into the target either
}

struct StopCase {
  float stoppingDistance;
  bool autoBraking;
};

// Joins the field fixture with the parameters, so each case runs on a mesh and crowd of its own.
class NavCrowdStopTest : public NavCrowdTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NavCrowdStopTest, HaltsAtTheStoppingDistance) {
  NavAgentParams params;
  params.stoppingDistance = GetParam().stoppingDistance;
  params.autoBraking = GetParam().autoBraking;
  NavAgentId agent = crowd_.Add({-20, 0, 18}, params);
  ASSERT_TRUE(crowd_.SetDestination(agent, {20, 0, 18}));
  RunCrowd(crowd_, 15);
  float left = Flat(crowd_.Position(agent), {20, 0, 18});
  float sd = params.stoppingDistance;
  if (params.autoBraking) {
    EXPECT_NEAR(left, sd, 0.15f);
  } else {
    // Without braking it only starts to slow down there: v^2 / 2a = 0.77 m further.
    EXPECT_LE(left, sd + 0.01f);
    // The band of 0.9 leaves a little room beyond the 0.77 m of braking.
    EXPECT_GE(left, sd - 0.9f);
  }
  EXPECT_LT(crowd_.Velocity(agent).Length(), 0.05f);
  EXPECT_NEAR(crowd_.RemainingDistance(agent), left, 0.05f);
  // Arriving does not drop the path; ResetPath does that.
  EXPECT_TRUE(crowd_.HasPath(agent));
}

INSTANTIATE_TEST_SUITE_P(Distances, NavCrowdStopTest,
                         ::testing::Values(StopCase{0, true}, StopCase{2, true}, StopCase{5, true},
                                           StopCase{2, false}, StopCase{5, false}));

TEST_F(NavCrowdTest, WalksOnWhenTheTargetMovesOutOfTheStoppingDistance) {
  NavAgentParams params;
  params.stoppingDistance = 3;
  NavAgentId agent = crowd_.Add({-20, 0, 18}, params);
  crowd_.SetDestination(agent, {-10, 0, 18});
  RunCrowd(crowd_, 5);
  // Halts 3 m short of x = -10, hence -13. The second leg ends at 10 - 3 = 7 in the same way,
  // without any call to resume.
  EXPECT_NEAR(crowd_.Position(agent).x, -13, 0.2f);
  crowd_.SetDestination(agent, {10, 0, 18});
  RunCrowd(crowd_, 8);
  EXPECT_NEAR(crowd_.Position(agent).x, 7, 0.2f);
}

TEST_F(NavCrowdTest, StopKeepsThePathAndResumeFinishesIt) {
  NavAgentId agent = crowd_.Add({-20, 0, 18});
  crowd_.SetDestination(agent, {20, 0, 18});
  RunCrowd(crowd_, 2);
  crowd_.SetStopped(agent, true);
  RunCrowd(crowd_, 1);  // brakes
  // Taken after the second of braking, so that the next two seconds show whether the agent really
  // stands still.
  Vec3 held = crowd_.Position(agent);
  RunCrowd(crowd_, 2);
  EXPECT_LT(Flat(crowd_.Position(agent), held), 0.01f);
  EXPECT_LT(crowd_.Velocity(agent).Length(), 0.01f);
  EXPECT_TRUE(crowd_.IsStopped(agent));
  EXPECT_TRUE(crowd_.HasPath(agent));
  // A stopped agent still measures the rest of its path: 40 m in total, of which it has walked for
  // two seconds.
  EXPECT_GT(crowd_.RemainingDistance(agent), 20);

  crowd_.SetStopped(agent, false);
  RunCrowd(crowd_, 12);
  EXPECT_LT(Flat(crowd_.Position(agent), {20, 0, 18}), 0.1f);
}

TEST_F(NavCrowdTest, StoppingBrakesWithinTheAcceleration) {
  NavAgentParams params;
  params.speed = 4;
  params.acceleration = 8;
  NavAgentId agent = crowd_.Add({-20, 0, 18}, params);
  crowd_.SetDestination(agent, {20, 0, 18});
  // At 8 m/s^2 the agent reaches 4 m/s in half a second, so it is at full speed when told to stop.
  RunCrowd(crowd_, 2);
  float from = crowd_.Position(agent).x;
  crowd_.SetStopped(agent, true);
  RunCrowd(crowd_, 1);
  // v^2 / 2a = 1 m to halt from 4 m/s.
  EXPECT_NEAR(crowd_.Position(agent).x - from, 1.0f, 0.15f);
}

TEST_F(NavCrowdTest, ResetPathForgetsTheDestination) {
  NavAgentId agent = crowd_.Add({-20, 0, 18});
  crowd_.SetDestination(agent, {20, 0, 18});
  RunCrowd(crowd_, 1);
  crowd_.ResetPath(agent);
  // Gives the agent time to come to rest before its position is recorded.
  RunCrowd(crowd_, 2);
  Vec3 held = crowd_.Position(agent);
  RunCrowd(crowd_, 1);
  EXPECT_LT(Flat(crowd_.Position(agent), held), 0.01f);
  EXPECT_FALSE(crowd_.HasDestination(agent));
  EXPECT_FALSE(crowd_.HasPath(agent));
  EXPECT_EQ(crowd_.RemainingDistance(agent), 0);
}

// Walks a mover along z = 18 through an agent standing on its way; reports how far the mover
// was turned off its line and where the stander ended up.
struct Encounter {
  float moverDetour = 0;
  Vec3 stander;
};

// A lower priority number means more important. The stander gets no destination, so any movement
// of its own comes from making way for the mover. Both agents are removed at the end, which leaves
// the crowd as it was.
Encounter WalkThrough(NavCrowd& crowd, int moverPriority, int standerPriority) {
  NavAgentParams mover;
  mover.priority = moverPriority;
  NavAgentParams stander;
  stander.priority = standerPriority;
  NavAgentId m = crowd.Add({-10, 0, 18}, mover);
  NavAgentId s = crowd.Add({0, 0, 18}, stander);
  crowd.SetDestination(m, {10, 0, 18});
  Encounter e;
  // The detour is the largest seen in any frame, because by the end the mover is back on its line
  // at z = 18.
  RunCrowd(crowd, 8,
           [&] { e.moverDetour = std::max(e.moverDetour, std::abs(crowd.Position(m).z - 18)); });
  EXPECT_LT(Flat(crowd.Position(m), {10, 0, 18}), 0.1f);
  // Read before Remove, since a removed agent's position reads as zero.
  e.stander = crowd.Position(s);
  crowd.Remove(m);
  crowd.Remove(s);
  return e;
}

TEST_F(NavCrowdTest, AMoreImportantAgentKeepsItsLineAndPushesTheOtherAside) {
  Encounter e = WalkThrough(crowd_, 10, 90);
  EXPECT_LT(e.moverDetour, 0.1f);
  EXPECT_GT(std::abs(e.stander.z - 18), 0.5f);  // stepped aside...
  EXPECT_LT(std::abs(e.stander.x), 1.0f);       // ...rather than shoved along ahead
}

TEST_F(NavCrowdTest, ALessImportantAgentWalksAroundAMoreImportantOne) {
  Encounter e = WalkThrough(crowd_, 90, 10);
  EXPECT_GT(e.moverDetour, 0.5f);
  EXPECT_LT(Flat(e.stander, {0, 0, 18}), 0.05f);
}

TEST_F(NavCrowdTest, AgentsOfEqualPriorityShareTheWay) {
  Encounter e = WalkThrough(crowd_, 50, 50);
  // The mover has to swerve, yet the stander may drift by less than half a metre: equal rank
  // doesn't let one shove the other away.
  EXPECT_GT(e.moverDetour, 0.5f);
  EXPECT_LT(Flat(e.stander, {0, 0, 18}), 0.5f);
}

TEST_F(NavCrowdTest, OfTwoAgentsMeetingHeadOnTheLessImportantGivesWay) {
  NavAgentParams boss;
  boss.priority = 0;
  NavAgentParams grunt;
  grunt.priority = 99;
  NavAgentId b = crowd_.Add({-15, 0, 18}, boss);
  NavAgentId g = crowd_.Add({15, 0, 18}, grunt);
  crowd_.SetDestination(b, {15, 0, 18});
  crowd_.SetDestination(g, {-15, 0, 18});
  float bossDetour = 0;
  float gruntDetour = 0;
  RunCrowd(crowd_, 12, [&] {
    bossDetour = std::max(bossDetour, std::abs(crowd_.Position(b).z - 18));
    gruntDetour = std::max(gruntDetour, std::abs(crowd_.Position(g).z - 18));
    EXPECT_GT(Flat(crowd_.Position(b), crowd_.Position(g)), 0.5f);
  });
  // Both may leave the line, but the grunt has to go at least half as far again as the boss.
  EXPECT_GT(gruntDetour, bossDetour * 1.5f);
  EXPECT_LT(Flat(crowd_.Position(b), {15, 0, 18}), 0.2f);
  EXPECT_LT(Flat(crowd_.Position(g), {-15, 0, 18}), 0.2f);
}

// Agents on a ring all cross to the far side through the middle: the way a crowd converging on
// the hero has to thread through itself. Steering must get everyone across without pile-ups.
TEST(NavCrowdThroughTest, ARingOfAgentsCrossesThroughItselfWithoutPilingUp) {
  NavCrowd crowd(NavMesh::Bake(FieldGeometry(60, {})));
  constexpr int kAgents = 24;
  constexpr float kRing = 12;
  NavAgentParams params;
  params.speed = 4;
  std::vector<NavAgentId> agents;
  std::vector<Vec3> goals;
  for (int i = 0; i < kAgents; ++i) {
    // Neighbours are 15 degrees apart, about 3.1 m on a ring of radius 12, so the closest approach
    // comes from the crossing and not from the start.
    float angle = 2 * kPi * static_cast<float>(i) / kAgents;
    Vec3 start{kRing * std::cos(angle), 0, kRing * std::sin(angle)};
    agents.push_back(crowd.Add(start, params));
    goals.push_back(-start);
    crowd.SetDestination(agents.back(), goals.back());
  }
  float closest = 1e9f;
  RunCrowd(crowd, 14, [&] {
    for (int i = 0; i < kAgents; ++i) {
      // Starting at i + 1 visits each pair once, 276 pairs for 24 agents.
      for (int j = i + 1; j < kAgents; ++j) {
        closest = std::min(closest, Flat(crowd.Position(agents[i]), crowd.Position(agents[j])));
      }
    }
  });
  // Without steering they brush through each other at half a radius apart.
  EXPECT_GT(closest, 0.75f) << "two agents of radius 0.5 walked into each other";
  for (int i = 0; i < kAgents; ++i) {
    EXPECT_LT(Flat(crowd.Position(agents[i]), goals[i]), 0.1f) << i;
  }
}

// Where an agent is put, and the point on the mesh where it should end up.
struct PlacementCase {
  Vec3 placed;
  Vec3 snapped;
};

TEST_F(NavCrowdTest, AnAgentPlacedOffTheMeshSnapsToItsNearestPoint) {
  // The field is 60 wide and ends at x = 30, and the wall's near face is at x = -1. The expected
  // points keep 0.75 and 0.9 away from those edges, which the tolerance of one cell covers.
  const PlacementCase cases[] = {
      {{10, 3, 10}, {10, 0, 10}},        // in the air
      {{-0.2f, 0, 5}, {-1.9f, 0, 5}},    // inside the wall, nearer its -X face
      {{34, 0, 0}, {30 - 0.75f, 0, 0}},  // beyond the edge of the field
  };
  for (const PlacementCase& c : cases) {
    NavAgentId agent = crowd_.Add(c.placed);
    EXPECT_TRUE(crowd_.IsOnMesh(agent));
    Vec3 p = crowd_.Position(agent);
    // Walls and edges keep agents two cells of 0.3 m away, give or take a cell.
    EXPECT_NEAR(p.x, c.snapped.x, 0.3f) << c.placed.x;
    EXPECT_NEAR(p.y, c.snapped.y, 0.05f) << c.placed.x;
    EXPECT_NEAR(p.z, c.snapped.z, 0.3f) << c.placed.x;
  }
}

TEST_F(NavCrowdTest, AnAgentFarFromTheMeshWaitsOffItUntilWarped) {
  NavAgentId agent = crowd_.Add({200, 0, 0});
  EXPECT_FALSE(crowd_.IsOnMesh(agent));
  // Too far away to snap, the agent keeps the position it was given and does not move.
  EXPECT_EQ(crowd_.Position(agent), (Vec3{200, 0, 0}));
  crowd_.SetDestination(agent, {10, 0, 10});
  RunCrowd(crowd_, 1);
  EXPECT_EQ(crowd_.Position(agent), (Vec3{200, 0, 0}));
  EXPECT_FALSE(crowd_.HasPath(agent));

  // The destination set while off the mesh is kept, so the agent sets off after the warp without
  // being told again.
  ASSERT_TRUE(crowd_.Warp(agent, {10, 0, 20}));
  EXPECT_TRUE(crowd_.IsOnMesh(agent));
  RunCrowd(crowd_, 5);  // and goes on to its destination
  EXPECT_LT(Flat(crowd_.Position(agent), {10, 0, 10}), 0.1f);
}

TEST_F(NavCrowdTest, WarpMovesAtOnceAndPlansAgainFromThere) {
  NavAgentId agent = crowd_.Add({-20, 0, 18});
  crowd_.SetDestination(agent, {-20, 0, -18});
  RunCrowd(crowd_, 1);
  // The straight line from here to the goal runs through the wall, so the path planned from the
  // old place is of no use and a new one is needed.
  ASSERT_TRUE(crowd_.Warp(agent, {20, 0, 18}));
  EXPECT_LT(Flat(crowd_.Position(agent), {20, 0, 18}), 0.01f);
  // Checked before another update: the warp itself clears the velocity.
  EXPECT_EQ(crowd_.Velocity(agent).Length(), 0);
  RunCrowd(crowd_, 20);
  EXPECT_LT(Flat(crowd_.Position(agent), {-20, 0, -18}), 0.1f);
}

TEST_F(NavCrowdTest, DestinationsFarFromTheMeshAreRefused) {
  NavAgentId agent = crowd_.Add({-20, 0, 18});
  // A refused destination returns false and leaves the agent without one.
  EXPECT_FALSE(crowd_.SetDestination(agent, {100, 0, 100}));
  EXPECT_FALSE(crowd_.HasDestination(agent));
  EXPECT_TRUE(crowd_.SetDestination(agent, {-0.5f, 0, 0}));  // in the wall
  Vec3 free = crowd_.Destination(agent);                     // its nearest free point
  // Destination gives the snapped point, not the one asked for. The wall's face is at x = -1, and
  // the mesh stops a little before it.
  EXPECT_LT(free.x, -1.5f);
  EXPECT_NEAR(free.z, 0, 0.01f);
  RunCrowd(crowd_, 10);
  // Steering keeps a little off the mesh's border the point lies on.
  EXPECT_LT(Flat(crowd_.Position(agent), free), 0.35f);
}

TEST_F(NavCrowdTest, RemovedAgentsAreForgottenAndTheirIdsNeverComeBack) {
  NavAgentId first = crowd_.Add({-20, 0, 18});
  crowd_.Remove(first);
  // Added right after a removal, which is when an id would be reused if they were recycled. The
  // old id must stay dead: setting a destination fails and the position reads as zero.
  NavAgentId second = crowd_.Add({20, 0, 18});
  EXPECT_FALSE(crowd_.Contains(first));
  EXPECT_TRUE(crowd_.Contains(second));
  EXPECT_EQ(crowd_.Count(), 1);
  EXPECT_FALSE(crowd_.SetDestination(first, {0, 0, 20}));
  EXPECT_EQ(crowd_.Position(first), Vec3{});
  crowd_.Remove(first);  // a second removal does nothing
  EXPECT_EQ(crowd_.Count(), 1);
  EXPECT_FALSE(crowd_.Contains(NavAgentId{}));
}

TEST_F(NavCrowdTest, PathSearchesBeyondTheBudgetWaitForLaterUpdates) {
  crowd_.SetPathBudget(2);
  std::vector<NavAgentId> agents;
  for (int i = 0; i < 5; ++i) {
    agents.push_back(crowd_.Add({-20, 0, -20 + 4.0f * i}));
    crowd_.SetDestination(agents.back(), {20, 0, 0});
    // A search is pending from the moment the destination is set, before any update has run.
    EXPECT_TRUE(crowd_.PathPending(agents.back()));
  }
  auto pending = [&] {
    return std::count_if(agents.begin(), agents.end(),
                         [&](NavAgentId a) { return crowd_.PathPending(a); });
  };
  // With a budget of 2, the five searches go down to 3, then 1, then 0 over three updates.
  crowd_.Update(kNavFrame);
  EXPECT_EQ(pending(), 3);
  crowd_.Update(kNavFrame);
  crowd_.Update(kNavFrame);
  EXPECT_EQ(pending(), 0);
  for (NavAgentId a : agents) EXPECT_TRUE(crowd_.HasPath(a));
}

TEST_F(NavCrowdTest, RemainingDistanceFollowsThePathAroundTheWall) {
  NavAgentId agent = crowd_.Add({-10, 0, 0});
  crowd_.SetDestination(agent, {10, 0, 0});
  // One update is enough to plan the path while the agent is still almost at its start.
  crowd_.Update(kNavFrame);
  std::vector<Vec3> corners = crowd_.PathCorners(agent);
  ASSERT_GE(corners.size(), 4u);  // position, two corners of the wall, destination
  EXPECT_LT(Flat(corners.back(), {10, 0, 0}), 0.01f);
  // Around the wall's end, 12.5 m off the straight line: 2 * sqrt(9.5^2 + 12.5^2) + 2.
  EXPECT_GT(crowd_.RemainingDistance(agent), 33);
  EXPECT_LT(crowd_.RemainingDistance(agent), 35);
}

TEST(NavCrowdGrowthTest, ManyAgentsBeyondTheFirstCapacityKeepTheirPaths) {
  NavCrowd crowd(NavMesh::Bake(FieldGeometry(60, {})));
  const Vec3 goal{20, 0, 0};
  std::vector<NavAgentId> agents;
  std::vector<float> startDistance;
  for (int i = 0; i < 100; ++i) {
    // A grid of ten by ten, 1.5 m apart, with x from -25 to -11.5 and z from -15 to -1.5.
    Vec3 start{-25.0f + (i % 10) * 1.5f, 0, -15.0f + (i / 10) * 1.5f};
    agents.push_back(crowd.Add(start));
    startDistance.push_back(Flat(start, goal));
    crowd.SetDestination(agents.back(), goal);
    // Runs at i = 0, 20, 40, 60 and 80, so later additions happen while earlier agents already
    // hold paths that must survive.
    if (i % 20 == 0) crowd.Update(kNavFrame);  // paths exist while the crowd grows
  }
  RunCrowd(crowd, 12);
  EXPECT_EQ(crowd.Count(), 100);
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_TRUE(crowd.HasPath(agents[i]));
    // A hundred agents cannot all stand on the one goal, so each only has to be 15 m closer than
    // it began.
    EXPECT_LT(Flat(crowd.Position(agents[i]), goal), startDistance[i] - 15) << i;
  }
}

}  // namespace
}  // namespace tl::test
