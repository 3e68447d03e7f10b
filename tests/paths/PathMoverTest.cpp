/*
 * Drives path movers along a straight track from z = 0 to z = 10, so a distance on the path can be
 * read off the object's z. The fixture builds the track, gives it to movers with a chosen end
 * behaviour and records their events by name in one log, which movers made in the same test share.
 * Step passes a time step straight to Move, which keeps the sums exact, while the last test leaves
 * the stepping to the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paths/PathMover.h"
#include "paths/PathMoverToDistance.h"
#include "paths/PathTestWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameTestContext.h"

namespace game::test {
namespace {

// Opens Move to the test, so a step can be of any length.
template <class Base>
class Stepped : public Base {
 public:
  // The explicit this is needed because Move comes from a template parameter, so its name is
  // looked up at instantiation.
  void Step(float seconds) { this->Move(seconds); }
};

class PathMoverTest : public ::testing::Test {
 protected:
  template <class M = PathMover>
  Stepped<M>* MakeMover(PathMover::EndMoveType end = PathMover::EndMoveType::Stop) {
    tl::SceneObject* o = tl::SceneObject::Create("Mover");
    auto* mover = o->AddComponent<Stepped<M>>();
    PathMover& base = *mover;
    tl::test::SetDesignerField(base, "_waypath", tl::Ref<Waypath>(track));
    tl::test::SetDesignerField(base, "_endMoveType", end);
    Listen(*mover);
    return mover;
  }
  void Listen(PathMover& mover) {
    connections += mover.OnMove.Subscribe([this] { log.push_back("move"); });
    connections += mover.OnMoveBegin.Subscribe([this] { log.push_back("begin"); });
    connections += mover.OnMoveStop.Subscribe([this] { log.push_back("stop"); });
    connections += mover.OnPathFinish.Subscribe([this] { log.push_back("finish"); });
  }

  // The context stands first because the track's objects are created by the next initialiser. The
  // connections stand last so that they are dropped before the log their handlers write to.
  tl::test::GameTestContext ctx;
  TangentialWaypath* track = MakeTrack({{0, 0, 0}, {0, 0, 10}});
  std::vector<std::string> log;
  tl::Connections connections;
};

using Log = std::vector<std::string>;

TEST_F(PathMoverTest, EachMoveAddsSpeedTimesStepInTheSenseOfTravel) {
  auto* mover = MakeMover(PathMover::EndMoveType::PingPong);
  mover->SetMoveSpeed(2);
  mover->Distance = 5;
  mover->Step(0.5f);
  EXPECT_FLOAT_EQ(mover->Distance, 6);
  // At speed 2 a step of 0.5 covers 1: the first goes from 9.5 to 10.5 and turns, the second comes
  // back to 9.5.
  mover->Distance = 9.5f;
  mover->Step(0.5f);  // past the end: the sense turns
  mover->Step(0.5f);
  EXPECT_FLOAT_EQ(mover->Distance, 9.5f);
  EXPECT_FLOAT_EQ(mover->GetTransform().Position().z, 9.5f);
  EXPECT_FLOAT_EQ(mover->GetTransform().Forward().z, 1) << "it faces the path direction";
}

TEST_F(PathMoverTest, AStopEndPlacesTheObjectAtTheEndAndAnnouncesMoveStopFinish) {
  auto* mover = MakeMover();
  mover->Distance = 9.5f;
  // No speed is set here, so the expected 10.5 rests on a starting speed of 1. Switching movement
  // on logs a begin, which the clear removes.
  mover->SetIsMoving(true);
  log.clear();
  mover->Step(1);
  EXPECT_FLOAT_EQ(mover->Distance, 10.5f) << "the distance is not clamped";
  EXPECT_FLOAT_EQ(mover->GetTransform().Position().z, 10);
  EXPECT_EQ(log, (Log{"move", "stop", "finish"}));
  EXPECT_FALSE(mover->IsMoving());
}

// With 4 per step on a length of 10, ping-pong reaches 12 and turns there without folding the
// excess back, then turns again on reaching 0. Repeat drops the excess too, so its third step
// gives 0 and not 2.
TEST_F(PathMoverTest, PingPongTurnsAtBothEndsAndRepeatStartsOverKeepingItsSense) {
  auto* pingPong = MakeMover(PathMover::EndMoveType::PingPong);
  pingPong->SetMoveSpeed(4);
  std::vector<float> distances;
  for (int i = 0; i < 7; ++i) {
    pingPong->Step(1);
    distances.push_back(pingPong->Distance);
  }
  EXPECT_EQ(distances, (std::vector<float>{4, 8, 12, 8, 4, 0, 4}));

  auto* repeat = MakeMover(PathMover::EndMoveType::Repeat);
  repeat->SetMoveSpeed(4);
  distances.clear();
  for (int i = 0; i < 5; ++i) {
    repeat->Step(1);
    distances.push_back(repeat->Distance);
  }
  EXPECT_EQ(distances, (std::vector<float>{4, 8, 0, 4, 8}));
}

TEST_F(PathMoverTest, BeginAndStopAreRaisedOnlyOnAChange) {
  auto* mover = MakeMover();
  mover->SetIsMoving(true);
  mover->SetIsMoving(true);
  mover->SetIsMoving(false);
  mover->SetIsMoving(false);
  EXPECT_EQ(log, (Log{"begin", "stop"}));
}

// Speed 3 takes 8 to 5. Another full step would give 2, beyond the target of 3.5, so it is cut
// short there.
TEST_F(PathMoverTest, MovingToADistanceBehindTravelsBackAndStopsExactlyOnIt) {
  auto* mover = MakeMover<PathMoverToDistance>();
  connections += mover->OnDestination.Subscribe([this] { log.push_back("destination"); });
  mover->SetMoveSpeed(3);
  mover->Distance = 8;
  mover->MoveToDistance(3.5f);
  mover->Step(1);
  EXPECT_FLOAT_EQ(mover->Distance, 5);
  mover->Step(1);
  EXPECT_FLOAT_EQ(mover->Distance, 3.5f);
  EXPECT_FLOAT_EQ(mover->GetTransform().Position().z, 3.5f);
  EXPECT_EQ(log, (Log{"begin", "move", "move", "stop", "destination"}));
  EXPECT_FALSE(mover->IsMoving());
}

TEST_F(PathMoverTest, TheEngineMovesItEveryFrameOrPhysicsStepAndNeverWithoutAPath) {
  auto* framed = MakeMover();
  framed->SetMoveSpeed(2);
  framed->SetIsMoving(true);
  auto* physical = MakeMover();
  physical->SetMode(PathMover::UpdateMode::Physic);
  auto* body = physical->GetObject().AddComponent<tl::Rigidbody>();
  physical->OnCreate();  // finds the body added after creation
  physical->SetMoveSpeed(2);
  physical->SetIsMoving(true);
  auto* pathless = MakeMover();
  // MakeMover has already assigned the track, so an empty reference takes it away again.
  tl::test::SetDesignerField(static_cast<PathMover&>(*pathless), "_waypath", tl::Ref<Waypath>());
  pathless->GetTransform().SetPosition({5, 0, 5});
  pathless->SetIsMoving(true);

  ctx.Simulate(1);
  // At speed 2 the tolerance of 0.05 is 0.025 seconds of travel, which leaves room for where the
  // frames fall within the second.
  EXPECT_NEAR(framed->Distance, 2, 0.05f);
  EXPECT_NEAR(framed->GetTransform().Position().z, framed->Distance, 1e-4f);
  EXPECT_NEAR(physical->Distance, 2, 0.05f);
  EXPECT_NEAR(body->Position().z, physical->Distance, 1e-4f);
  EXPECT_FLOAT_EQ(pathless->Distance, 0);
  EXPECT_FLOAT_EQ(pathless->GetTransform().Position().x, 5);
}

}  // namespace
}  // namespace game::test
