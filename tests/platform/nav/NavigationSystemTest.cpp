/*
 * Runs navigation inside a live engine: colliders marked with NavStatic are baked into a mesh, and
 * NavAgent components then move their scene objects across it as the engine steps. The fixture
 * lays out a ground, a crate and a level object; tests add colliders or agents, step or simulate,
 * and read back transforms, the mesh and the crowd. The bake waits for the first use of
 * navigation, so whatever a test marks before that is part of the mesh. Positions are compared
 * with tolerances wherever an agent has to brake or settle.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavStatic.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineTestContext.h"

namespace tl::test {
namespace {

// The ground spans 60 m with its top at y = 0, since its centre is at -0.1 and it is 0.2 thick.
// The crate covers x and z from -2 to 2. Members are initialized in declaration order before the
// constructor body runs: the log is already capturing when the engine starts, and the engine
// exists when the first object is created.
class NavigationSystemTest : public ::testing::Test {
 protected:
  NavigationSystemTest() {
    Marked("Ground", {0, -0.1f, 0}, {60, 0.2f, 60}, NavSurface::Ground);
    Marked("Crate", {0, 1, 0}, {4, 2, 4}, NavSurface::Obstacle);
    SceneObject::Create("Level")->AddComponent<NavMeshSurface>();
  }

  // Takes full sizes, unlike the half extents that NavGeometry boxes use.
  BoxCollider* Box(const char* name, Vec3 center, Vec3 size) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(center);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  BoxCollider* Marked(const char* name, Vec3 center, Vec3 size, NavSurface surface) {
    BoxCollider* box = Box(name, center, size);
    box->GetObject().AddComponent<NavStatic>()->SetSurface(surface);
    return box;
  }
  NavAgent* Agent(Vec3 at) {
    SceneObject* o = SceneObject::Create("Agent");
    o->GetTransform().SetPosition(at);
    return o->AddComponent<NavAgent>();
  }
  NavigationSystem& Navigation() { return NavigationSystem::Of(engine); }
  // Asking for the mesh also triggers a pending bake, so call this only after the scene is
  // complete. The reach of 0.2 m keeps a walkable neighbour from answering for a blocked spot. The
  // level must exist, because the mesh pointer is used unchecked.
  bool Walkable(Vec3 p) { return Navigation().Mesh()->NearestPoint(p, 0.2f).has_value(); }

  LogCapture log;
  EngineTestContext ctx;
  Engine& engine = ctx.engine();
};

TEST_F(NavigationSystemTest, BakesFromMarkedCollidersOnceTheLevelIsInPlace) {
  Box("Unmarked", {10, 1, 0}, {2, 2, 2});
  Marked("Trigger", {-10, 1, 0}, {2, 2, 2}, NavSurface::Obstacle)->SetTrigger(true);
  // Added after the fixture created the level object, yet it must still be in the bake.
  BoxCollider* late = Marked("Late", {0, 1, 10}, {2, 2, 2}, NavSurface::Obstacle);
  EXPECT_FALSE(log.Contains("Navmesh baked"));  // waits until navigation is used

  ASSERT_NE(Navigation().Mesh(), nullptr);
  EXPECT_FALSE(Walkable({0, 0, 0}));
  EXPECT_FALSE(Walkable(late->GetTransform().Position() - Vec3{0, 1, 0}));
  EXPECT_TRUE(Walkable({10, 0, 0}));   // not marked
  EXPECT_TRUE(Walkable({-10, 0, 0}));  // a trigger
  EXPECT_TRUE(Walkable({20, 0, 20}));
  ctx.Step();
  // Counts log lines that begin with the bake message; it must still be one after a step and
  // several queries.
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](auto& l) { return l.text.find("Navmesh baked") == 0; }),
            1);
}

TEST_F(NavigationSystemTest, ABakeOfTheSameLevelIsTakenAgainUntilItsGeometryOrSettingsChange) {
  // The cache is shared across the process, so a bake left by another test could otherwise satisfy
  // the first case, which expects a miss.
  NavBakeCache::Shared().Clear();
  BoxCollider* crate = Marked("Moved crate", {20, 1, 20}, {2, 2, 2}, NavSurface::Obstacle);
  NavMeshSettings wide;
  wide.agentRadius = 1.5f;
  struct Case {
    const char* name;
    Vec3 crateAt;
    NavMeshSettings settings;
    bool fromCache;
  };
  // The order matters, since each case depends on the bakes before it. The fourth passes only if
  // the cache holds more than the latest bake.
  const Case cases[] = {
      {"first bake", {20, 1, 20}, {}, false},
      {"the same level again", {20, 1, 20}, {}, true},
      {"the crate moved", {-20, 1, -20}, {}, false},
      {"moved back: the first bake is still kept", {20, 1, 20}, {}, true},
      {"wider agents", {20, 1, 20}, wide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crate->GetTransform().SetPosition(c.crateAt);
    Navigation().BakeScene(c.settings);
    const NavMesh* mesh = Navigation().Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->FromCache(), c.fromCache);
    EXPECT_EQ(mesh->Settings().agentRadius, c.settings.agentRadius);
    // The crate's spot must be blocked and the opposite one free, which shows that a mesh from the
    // cache also matches where the crate stands now.
    EXPECT_FALSE(Walkable({c.crateAt.x, 0, c.crateAt.z}));
    EXPECT_TRUE(Walkable({-c.crateAt.x, 0, -c.crateAt.z}));
  }
}

// The rock is covered by its parent's marker and by its own. It is 2 m high and stands on the
// ground, so its top is at y = 2, and the floor at y = 0 beneath it is closed off.
TEST_F(NavigationSystemTest, MarkersOfChildrenAndNestedMarkersCountOnce) {
  SceneObject* pile = SceneObject::Create("Pile");
  pile->AddComponent<NavStatic>();
  SceneObject* rock = SceneObject::Create("Rock", pile);
  rock->GetTransform().SetPosition({15, 1, 15});
  rock->AddComponent<BoxCollider>()->SetSize({6, 2, 6});
  rock->AddComponent<NavStatic>()->SetSurface(NavSurface::Ground);  // its own marker wins
  EXPECT_TRUE(Walkable({15, 2, 15}));                               // on top of the rock: ground
  EXPECT_FALSE(Walkable({15, 0, 15}));
}

TEST_F(NavigationSystemTest, AgentsChaseAMovingTargetMovingTheirObjectsInTheAnimatePhase) {
  NavAgent* agent = Agent({-15, 0, 0});
  agent->SetStoppingDistance(1.5f);
  SceneObject* target = SceneObject::Create("Target");
  target->GetTransform().SetPosition({15, 0, -8});
  bool hitCrate = false;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Vec3 at = target->GetTransform().Position();
    // The target moves 1/60 m a frame from z = -8 to 8. That takes 960 of the 1200 frames, and the
    // min makes it land exactly on 8; the remaining 240 let the agent close in and stop.
    target->GetTransform().SetPosition(at + Vec3{0, 0, std::min(8 - at.z, 1.0f / 60)});
    ASSERT_TRUE(agent->SetDestination(target->GetTransform().Position()));
    Vec3 before = agent->GetTransform().Position();
    ctx.Step();
    Vec3 p = agent->GetTransform().Position();
    hitCrate = hitCrate || (std::abs(p.x) < 2 && std::abs(p.z) < 2);
    // Skips the first two frames, in which the agent may not have started yet. After that it has
    // to advance on each frame, although its destination is replaced every time.
    if (frame > 1 && frame < 60) {
      EXPECT_GT(Vec3::Distance(before, p), 0);
    }
  }
  EXPECT_FALSE(hitCrate);
  Vec3 p = agent->GetTransform().Position();
  // The agent should halt at its stopping distance, not on the target.
  EXPECT_NEAR(Vec3::Distance(p, target->GetTransform().Position()), 1.5f, 0.2f);
  EXPECT_NEAR(p.y, 0, 0.05f);
}

TEST_F(NavigationSystemTest, OwnRotationTurnsTheObjectAlongItsWayAtTheAngularSpeed) {
  NavAgent* turning = Agent({-20, 0, 20});
  NavAgent* fixed = Agent({-20, 0, 15});
  fixed->SetUpdateRotation(false);
  turning->SetAngularSpeed(90);
  for (NavAgent* a : {turning, fixed})
    a->SetDestination(a->GetTransform().Position() + Vec3{10, 0, 0});
  ctx.Simulate(0.5f);
  // Facing +Z at first, it turns to +X (90 degrees) in a second.
  float turned = Vec3::Angle(Vec3::Forward(), turning->GetTransform().Forward());
  // Half a second at 90 degrees per second makes 45. The lower bound allows for a slow start, and
  // the upper one rules out snapping to the new direction.
  EXPECT_GT(turned, 30);
  EXPECT_LT(turned, 50);
  ctx.Simulate(1.0f);
  EXPECT_NEAR(Vec3::Angle(Vec3::Right(), turning->GetTransform().Forward()), 0, 1);
  // Compared exactly: with rotation updates off, the object's own rotation must stay untouched
  // while it moves.
  EXPECT_EQ(fixed->GetTransform().Rotation(), Quat::Identity());
}

TEST_F(NavigationSystemTest, StopHoldsTheAgentAndResumeLetsItFinish) {
  NavAgent* agent = Agent({-20, 0, 20});
  agent->SetDestination({20, 0, 20});
  ctx.Simulate(1);
  agent->SetStopped(true);
  ctx.Simulate(1);
  // Sampled a second after the stop, so that braking is over and any further movement counts as
  // drift.
  Vec3 held = agent->GetTransform().Position();
  ctx.Simulate(1);
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), held), 0.01f);
  EXPECT_TRUE(agent->HasPath());
  agent->SetStopped(false);
  ctx.Simulate(12);
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), {20, 0, 20}), 0.2f);
  EXPECT_NEAR(agent->RemainingDistance(), 0, 0.2f);
}

// No step has run and no mesh has been asked for when the destination is set. The call still has
// to return true, and the agent must set off once there is a mesh.
TEST_F(NavigationSystemTest, ADestinationSetBeforeTheBakeIsKept) {
  NavAgent* agent = Agent({-20, 0, 20});
  EXPECT_TRUE(agent->SetDestination({-10, 0, 20}));
  ctx.Simulate(5);
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), {-10, 0, 20}), 0.2f);
}

// From (0.5, 0.2) the +X face is 1.5 m away, the +Z face 1.8 m, and the others more than 2 m. The
// agent should come out near x = 2 + 0.5, with z almost unchanged.
TEST_F(NavigationSystemTest, AnAgentPlacedOffTheMeshSnapsOntoIt) {
  NavAgent* inTheAir = Agent({10, 3, 10});
  NavAgent* inTheCrate = Agent({0.5f, 0, 0.2f});
  ctx.Step();
  EXPECT_NEAR(inTheAir->GetTransform().Position().y, 0, 0.05f);
  EXPECT_TRUE(inTheAir->IsOnNavMesh());
  Vec3 p = inTheCrate->GetTransform().Position();
  EXPECT_GT(p.x, 2.4f);  // out of the crate by its +X face, the nearest one
  EXPECT_NEAR(p.z, 0.2f, 0.3f);
}

// The destination has to survive the jump. From the new place the straight line to it runs through
// the crate, so the agent needs a new route and not merely its old one shifted.
TEST_F(NavigationSystemTest, MovingTheObjectByHandTakesTheAgentAlong) {
  NavAgent* agent = Agent({-20, 0, 20});
  agent->SetDestination({-20, 0, -20});
  ctx.Simulate(1);
  agent->GetTransform().SetPosition({20, 0, 20});  // relocated, as the anti-stuck watch does
  ctx.Step();
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), {20, 0, 20}), 0.2f);
  ctx.Simulate(20);
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), {-20, 0, -20}), 0.2f);
}

TEST_F(NavigationSystemTest, ADisabledAgentLeavesTheCrowdAndStands) {
  NavAgent* agent = Agent({-20, 0, 20});
  agent->SetDestination({20, 0, 20});
  ctx.Simulate(1);
  agent->SetEnabled(false);
  Vec3 held = agent->GetTransform().Position();
  ctx.Simulate(1);
  // Exact equality, unlike the stop test above: a disabled agent gets no braking distance.
  EXPECT_EQ(agent->GetTransform().Position(), held);
  // With the agent out of the crowd the request is refused, which is why it is made again after
  // enabling.
  EXPECT_FALSE(agent->SetDestination({20, 0, 20}));
  EXPECT_EQ(Navigation().Crowd()->Count(), 0);

  agent->SetEnabled(true);
  EXPECT_TRUE(agent->SetDestination({20, 0, 20}));
  ctx.Simulate(12);
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), {20, 0, 20}), 0.2f);
}

// Each check comes a step after Destroy, giving the engine a frame to carry out the removal. The
// last step has no assertion; it passes if an agent without any mesh gets through it.
TEST_F(NavigationSystemTest, DestroyedAgentsAndTheirLevelLeaveNothingBehind) {
  NavAgent* agent = Agent({-20, 0, 20});
  agent->SetDestination({20, 0, 20});
  ctx.Step();
  Destroy(&agent->GetObject());
  ctx.Step();
  EXPECT_EQ(Navigation().Crowd()->Count(), 0);

  Destroy(&engine.FindObjectOfType<NavMeshSurface>()->GetObject());
  ctx.Step();
  EXPECT_EQ(Navigation().Mesh(), nullptr);
  Agent({0, 0, 20});  // no level: waits off any mesh
  ctx.Step();
}

TEST_F(NavigationSystemTest, DebugGeometryShowsTheMeshAndEveryAgentsWay) {
  NavAgent* agent = Agent({-10, 0, 0});
  Agent({20, 0, 20});
  agent->SetDestination({10, 0, 0});
  ctx.Step();
  NavDebugGeometry debug = Navigation().DebugGeometry();
  EXPECT_GT(debug.meshTriangles.size(), 0u);
  // The idle agent has an entry too. The order of entries is not assumed, so the longer of the two
  // is taken as the walking agent's.
  ASSERT_EQ(debug.agentPaths.size(), 2u);
  size_t longest = std::max(debug.agentPaths[0].size(), debug.agentPaths[1].size());
  // Start, two bends at the crate's corners, and end.
  EXPECT_GE(longest, 4u);  // around the crate
}

}  // namespace
}  // namespace tl::test
