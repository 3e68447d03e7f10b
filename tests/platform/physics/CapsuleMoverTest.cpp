// Collide-and-slide of an upright capsule: resting, sliding, stepping.
#include <gtest/gtest.h>

#include "platform/physics/CapsuleMover.h"

namespace tl {
namespace {

// Gap the mover is expected to keep from surfaces. The fixture does not pass it to the settings,
// so it has to agree with their default.
constexpr float kSkin = 0.01f;
constexpr float kRestY = 1 + kSkin;  // centre of a 2 m capsule resting on y = 0

// Provides a floor and a capsule of radius 0.5 and height 2, whose position is always its centre.
// Most tests add solids and drive it with Walk; those about a single push call the mover directly.
class CapsuleMoverTest : public ::testing::Test {
 protected:
  CapsuleMoverTest() {
    Solid({0, -0.5f, 0}, {20, 0.5f, 20});  // floor, top at y = 0
    self = world.Add({Shape::Capsule(0.5f, 2), {{0, kRestY, 0}, {}}, 0, false, true, 0, nullptr});
    // Lets the mover tell the capsule's own body from the solids around it.
    settings.self = self;
  }
  BodyId Solid(Vec3 center, Vec3 half) {
    return world.Add({Shape::Box(half), {center, {}}, 0, false, false, 0, nullptr});
  }
  // Moves like a character each frame: along `step`, then by gravity.
  CapsuleMove Walk(Vec3& pos, Vec3 step, int frames) {
    CapsuleMover mover(world, settings);
    CapsuleMove move;
    // Only a starting value: the first downward move replaces it, even when the capsule begins in
    // the air.
    move.grounded = true;
    float fall = 0;
    for (int i = 0; i < frames; ++i) {
      move = mover.Move(pos, step, move.grounded);
      pos = move.position;
      // A displacement per frame, not a speed: 30 m/s² at 60 frames per second adds about 0.0083 m
      // each frame. Falling from y = 3 to rest thus takes some 22 frames.
      fall -= 30.0f / 60 / 60;
      move = mover.Move(pos, {0, fall, 0}, move.grounded);
      pos = move.position;
      // Without the reset, the fall would keep growing while standing. Gravity still presses down
      // slightly each frame, so the floor is found again.
      if (move.grounded) fall = 0;
      // Keeps the capsule's body in the world where the mover has put it.
      world.SetPose(self, {pos, {}});
    }
    return move;
  }

  CollisionWorld world;
  BodyId self;
  CapsuleMoverSettings settings;
};

TEST_F(CapsuleMoverTest, FallsOntoTheFloorAndRestsThereGrounded) {
  Vec3 pos{0, 3, 0};
  CapsuleMove move = Walk(pos, {}, 120);
  EXPECT_TRUE(move.grounded);
  EXPECT_TRUE(move.flags & kCollidedBelow);
  EXPECT_NEAR(pos.y, kRestY, 0.005f);
  move = Walk(pos, {0.1f, 0, 0}, 60);
  EXPECT_NEAR(pos.y, kRestY, 0.005f) << "walking never sinks into the floor";
  EXPECT_NEAR(pos.x, 6, 0.01f);
}

// Thirty frames ask for 3 m on each axis. X ends at the wall less radius and skin, 1.49, while z
// gets its full 3 m.
TEST_F(CapsuleMoverTest, SlidesAlongAWallItRunsInto) {
  Solid({2.5f, 1, 0}, {0.5f, 2, 10});  // wall face at x = 2
  Vec3 pos{0, kRestY, 0};
  CapsuleMove move = Walk(pos, {0.1f, 0, 0.1f}, 30);
  EXPECT_NEAR(pos.x, 2 - 0.5f - kSkin, 0.005f);
  EXPECT_NEAR(pos.z, 3, 0.02f) << "the motion along the wall is kept";
  EXPECT_NEAR(pos.y, kRestY, 0.005f);
  EXPECT_TRUE(move.grounded);
}

TEST_F(CapsuleMoverTest, StaysOutOfACornerItIsPushedInto) {
  Solid({2.5f, 1, 0}, {0.5f, 2, 10});
  Solid({0, 1, 2.5f}, {10, 2, 0.5f});
  Vec3 pos{0, kRestY, 0};
  Walk(pos, {0.2f, 0, 0.2f}, 30);
  EXPECT_LE(pos.x, 1.5f);
  EXPECT_LE(pos.z, 1.5f);
  EXPECT_GT(pos.x, 1.4f);
  EXPECT_GT(pos.z, 1.4f);
}

struct StepCase {
  float height;
  bool climbs;
};

TEST_F(CapsuleMoverTest, ClimbsAStepBelowItsStepOffsetOnly) {
  for (StepCase c : {StepCase{0.2f, true}, StepCase{0.5f, false}}) {
    SCOPED_TRACE(c.height);
    BodyId step = Solid({0, c.height / 2, 3}, {3, c.height / 2, 1});  // front face at z = 2
    Vec3 pos{0, kRestY, 0};
    // Four metres of walking, ending while the centre is still over the step, which spans z from 2
    // to 4.
    CapsuleMove move = Walk(pos, {0, 0, 0.1f}, 40);
    EXPECT_TRUE(move.grounded);
    if (c.climbs) {
      EXPECT_NEAR(pos.y, kRestY + c.height, 0.01f);
      EXPECT_GT(pos.z, 3);
    } else {
      EXPECT_NEAR(pos.y, kRestY, 0.01f);
      EXPECT_LE(pos.z, 2 - 0.5f + 1e-4f) << "stopped at the face, not inside the step";
      EXPECT_GT(pos.z, 2 - 0.5f - 2 * kSkin);
    }
    // The next case puts its step in the same place, so this one has to go first.
    world.Remove(step, nullptr);
  }
}

// The solid begins at x = 0.3 and the capsule reaches 0.5. The requested motion is zero, so the
// shift to 0.3 - 0.5 - 0.01 = -0.21 comes from resolving the overlap alone.
TEST_F(CapsuleMoverTest, IsPushedOutOfASolidThatMovedIntoIt) {
  Solid({0.8f, 1, 0}, {0.5f, 1, 1});  // overlaps the capsule by 0.2 on x
  CapsuleMover mover(world, settings);
  CapsuleMove move = mover.Move({0, kRestY, 0}, {}, true);
  EXPECT_NEAR(move.position.x, 0.3f - 0.5f - kSkin, 0.01f);
  EXPECT_TRUE(move.grounded);
}

// Of the 2 m asked for, only 0.98 fit: the centre stops at 3 - 1 - 0.01 = 1.99. Grounded goes in
// as true and must come out false, as the capsule has left the floor.
TEST_F(CapsuleMoverTest, StopsUnderACeilingAndReportsIt) {
  Solid({0, 3.5f, 0}, {2, 0.5f, 2});  // ceiling underside at y = 3
  CapsuleMover mover(world, settings);
  CapsuleMove move = mover.Move({0, kRestY, 0}, {0, 2, 0}, true);
  EXPECT_NEAR(move.position.y, 2 - kSkin, 0.005f);
  EXPECT_TRUE(move.flags & kCollidedAbove);
  EXPECT_FALSE(move.grounded);
}

}  // namespace
}  // namespace tl
