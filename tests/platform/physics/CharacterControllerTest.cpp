// The character controller as the game drives it: a move along the stick, then gravity.
#include "PhysicsFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace tl {
namespace {

// The object stands on its capsule's bottom, a skin above.
constexpr float kControllerRestY = 0.01f;

// Each test starts with the hero already resting on the floor. `hero` belongs to the scene, and
// `fall` keeps the vertical speed between calls of Run, so a second Run goes on from where the
// first stopped.
class CharacterControllerTest : public test::PhysicsFixture {
 protected:
  CharacterControllerTest() {
    // One unit thick and centred at -0.5, so its top is at y = 0.
    Place("Floor", {0, -0.5f, 0})->SetSize({40, 1, 40});
    hero = Place<CharacterController>("Hero", {0, kControllerRestY, 0}, true);
    // Lifts the capsule's middle one unit above the object's origin, which puts the origin at the
    // feet.
    hero->SetCenter({0, 1, 0});
  }
  // `frames` frames of running by `step` per frame, with gravity as the game applies it.
  void Run(Vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      hero->Move(step);
      fall -= 30 * test::EngineTestContext::kFrame;
      hero->Move({0, fall * test::EngineTestContext::kFrame, 0});
      // Read after the downward move, since a level move alone need not touch the floor. Without
      // the reset the speed would keep growing while the hero stands.
      if (hero->IsGrounded()) fall = 0;
      ctx.Step();
    }
  }
  Vec3 Position() const { return hero->GetTransform().Position(); }

  CharacterController* hero = nullptr;
  float fall = 0;
};

TEST_F(CharacterControllerTest, LandsAndStaysGroundedOnTheFloor) {
  hero->GetTransform().SetPosition({0, 2, 0});
  Run({}, 60);
  EXPECT_TRUE(hero->IsGrounded());
  EXPECT_NEAR(Position().y, kControllerRestY, 0.005f);
  // 60 frames of 0.15 make the 9 units checked below, so ground contact must not slow the run.
  Run({0.15f, 0, 0}, 60);
  EXPECT_TRUE(hero->IsGrounded());
  EXPECT_NEAR(Position().y, kControllerRestY, 0.005f);
  EXPECT_NEAR(Position().x, 9, 0.01f);
}

TEST_F(CharacterControllerTest, IsNotBlockedByOtherCollidersOnItsObject) {
  BoxCollider* hitBox = hero->GetObject().AddComponent<BoxCollider>();
  // Half of 1.2 is 0.6, wider than the capsule's radius of 0.5: if the box counted as an obstacle,
  // the hero would start out stuck in it.
  hitBox->SetSize({1.2f, 2, 1.2f});
  hitBox->SetCenter({0, 1, 0});
  Run({0.1f, 0, 0}, 30);
  EXPECT_NEAR(Position().x, 3, 0.01f);
  EXPECT_NEAR(Position().y, kControllerRestY, 0.005f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  Place("Wall", {2.5f, 1, 0})->SetSize({1, 2, 20});  // face at x = 2
  Run({0.1f, 0, 0.1f}, 40);
  // Wall face 2, less radius 0.5, less skin 0.01. The z part of the move is kept whole: 40 * 0.1 =
  // 4.
  EXPECT_NEAR(Position().x, 1.49f, 0.005f);
  EXPECT_NEAR(Position().z, 4, 0.02f);
  EXPECT_TRUE(hero->IsGrounded());
}

TEST_F(CharacterControllerTest, ClimbsASmallStepButNotATallOne) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.25f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.height);
    // Centred at half its height, so it stands on the floor top at y = 0.
    BoxCollider* step = Place("Step", {0, c.height / 2, 3});
    step->SetSize({6, c.height, 2});  // front face at z = 2
    hero->GetTransform().SetPosition({0, kControllerRestY, 0});
    Run({0, 0, 0.1f}, 40);
    EXPECT_TRUE(hero->IsGrounded());
    EXPECT_NEAR(Position().y, c.climbs ? kControllerRestY + c.height : kControllerRestY, 0.01f);
    // The 40 frames ask for 4 units. A climber gets past z = 3, while a blocked capsule stops with
    // its front at the face: 2 - 0.5 = 1.5.
    if (c.climbs)
      EXPECT_GT(Position().z, 3);
    else
      EXPECT_LE(Position().z, 1.5f + 1e-4f);
    // Removed at once, or the next case would run into this step as well.
    ctx.engine().DestroyImmediate(&step->GetObject());
  }
}

TEST_F(CharacterControllerTest, ItsCapsuleIsSeenByQueriesAndTriggers) {
  Zone("Zone", {0, 1, 4}, {2, 2, 2});
  auto hit = Physics::Raycast({0, 1, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, hero);
  // From z = -5 to the capsule's near side at z = -0.5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  Run({0, 0, 0.2f}, 20);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Zone enter Hero"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Hero enter Zone"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Hero collide Floor"), 1) << "landing, once";
  // The zone's near face at z = 3 now lies before the hero's at about 3.5, so triggers must be
  // left out for the ray to reach the hero.
  hit = Physics::Raycast({0, 1, -5}, {0, 0, 1}, 100, Physics::kDefaultLayers, TriggerHits::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, Position().z - 0.5f, 1e-3f) << "a ray right after the move";
}

TEST_F(CharacterControllerTest, ADisabledControllerStaysWhereItIs) {
  LogCapture logs;
  hero->SetEnabled(false);
  hero->Move({1, 0, 0});
  hero->Move({1, 0, 0});
  // Two refused moves, one warning: a caller that moves every frame does not flood the log.
  EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
  EXPECT_EQ(Position(), (Vec3{0, kControllerRestY, 0}));
  // The ray runs at y = 1, well above the floor, so the hero is all it could have hit.
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}));
}

}  // namespace
}  // namespace tl
