// Ray casts and overlaps through the engine's physics: colliders follow their objects.
#include "PhysicsFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace tl {
namespace {

class PhysicsQueryTest : public test::PhysicsFixture {};

TEST_F(PhysicsQueryTest, NearestHitWithTriggersInOrOut) {
  Zone("Zone", {0, 0, 5}, {2, 2, 2});
  // Keeps the default size of 1, so its near face is at 9.5.
  BoxCollider* wall = Place("Wall", {0, 0, 10});
  auto hit = Physics::Raycast({}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetObject().Name(), "Zone") << "default queries hit triggers";
  EXPECT_NEAR(hit->distance, 4, 1e-4f);
  hit = Physics::Raycast({}, {0, 0, 1}, Physics::kInfinity, Physics::kDefaultLayers,
                         TriggerHits::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  EXPECT_NEAR(hit->point.z, 9.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
}

TEST_F(PhysicsQueryTest, DefaultQueriesLeaveOutIgnoreRaycastAndMasksSelectLayers) {
  BoxCollider* hidden = Place("Hidden", {0, 0, 5});
  // The hidden box is the nearer one, so a ray that reaches the panel must have passed through it.
  hidden->GetObject().SetLayer(Layers::kIgnoreRaycast);
  BoxCollider* ui = Place("Panel", {0, 0, 10});
  ui->GetObject().SetLayer(Layers::NameToLayer("UI"));
  EXPECT_EQ(Physics::Raycast({}, {0, 0, 1})->collider, ui);
  EXPECT_EQ(Physics::Raycast({}, {0, 0, 1}, 100, Layers::kEverything)->collider, hidden);
  EXPECT_FALSE(Physics::Raycast({}, {0, 0, 1}, 100, Layers::GetMask({"Default"})));
  // Centred on the hidden box, with the panel out of reach: the mask alone turns the count from 0
  // to 1.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1, Layers::kEverything).size(), 1u);
  EXPECT_EQ(Physics::RaycastAll({}, {0, 0, 1}, 100, Layers::kEverything).size(), 2u);
}

TEST_F(PhysicsQueryTest, ARayCastRightAfterAMoveSeesTheObjectWhereItNowIs) {
  SceneObject* parent = SceneObject::Create("Parent");
  BoxCollider* box = Place("Box", {0, 0, 5});
  // The parent is still at the origin, so the box stays where it was and the ray below finds it.
  box->GetTransform().SetParent(&parent->GetTransform());
  ASSERT_TRUE(Physics::Raycast({}, {0, 0, 1}));

  // No step runs anywhere in this test. Each query has to pick up the moves made just before it.
  box->GetTransform().SetPosition({10, 0, 5});
  EXPECT_FALSE(Physics::Raycast({}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}));

  parent->GetTransform().SetPosition({0, 20, 0});  // moves the child with it
  EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({10, 20, 0}, {0, 0, 1}));

  parent->GetTransform().SetLocalScale({4, 4, 4});  // the child's box grows to 4 m
  // Scaling the parent also scales the child's offset: (10, 0, 5) * 4 plus the parent's (0, 20, 0)
  // puts the box at (40, 20, 20). Its half size is now 2, so the near face is at z = 18.
  auto hit = Physics::Raycast({40, 20, -10}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 18, 1e-3f);

  box->GetTransform().SetParent(nullptr);  // a root again: its own moves must still be seen
  // Sets the size back to 1 and then the place, so the checks below don't depend on what scale the
  // box kept on leaving its parent.
  box->GetTransform().SetLocalScale({1, 1, 1});
  box->GetTransform().SetPosition({0, 0, 5});
  EXPECT_TRUE(Physics::Raycast({}, {0, 0, 1}));
  // Moves only the former parent. A box still tied to it would be carried off the ray.
  parent->GetTransform().SetPosition({0, 30, 0});
  EXPECT_TRUE(Physics::Raycast({}, {0, 0, 1})) << "the old parent no longer carries it";
  box->GetTransform().SetPosition({0, 0, -5});
  EXPECT_FALSE(Physics::Raycast({}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({}, {0, 0, -1}));
}

TEST_F(PhysicsQueryTest, ChangedSizesAndDisabledCollidersAreSeenAtOnce) {
  SphereCollider* ball = Place<SphereCollider>("Ball", {0, 0, 5});
  // The default radius is 0.5, so the hit is at 5 - 0.5; with radius 2 it comes at 3.
  EXPECT_NEAR(Physics::Raycast({}, {0, 0, 1})->distance, 4.5f, 1e-4f);
  ball->SetRadius(2);
  EXPECT_NEAR(Physics::Raycast({}, {0, 0, 1})->distance, 3, 1e-4f);
  ball->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({}, {0, 0, 1}));
  // The collider is switched on again first, so that only the inactive object can hide it from the
  // next ray.
  ball->SetEnabled(true);
  ball->GetObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.1f).empty());
}

TEST_F(PhysicsQueryTest, ClosestPointFollowsTheColliderShapeAndPlacement) {
  CapsuleCollider* capsule = Place<CapsuleCollider>("Capsule", {0, 1, 0});
  // The offset adds to the object's own height: the middle of the capsule is at y = 2.
  capsule->SetCenter({0, 1, 0});
  // Axis 2 is local z, which the turn below lays along world x.
  capsule->SetDirection(2);
  capsule->SetHeight(4);
  capsule->GetTransform().SetEulerAngles({0, 90, 0});  // local z now along world x
  Vec3 p = capsule->ClosestPoint({10, 2, 0});
  // The height of 4 counts the round ends, so the tip is 2 from the middle. The point asked about
  // lies straight beyond it.
  EXPECT_NEAR(p.x, 2, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  // A point within the volume comes back unchanged and is not pushed out to the surface.
  EXPECT_EQ(capsule->ClosestPoint({0.5f, 2, 0}), (Vec3{0.5f, 2, 0})) << "inside";
}

}  // namespace
}  // namespace tl
