/*
 * Checks where the particle effects appear, how they are turned and scaled, and how long they
 * last. Each test asks the shared Particles instance for an effect, then looks it up by name among
 * the roots of the active scene.
 */
#include <gtest/gtest.h>

#include "game/GlobalObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "presentation/Particles.h"
#include "support/GameTestContext.h"

namespace game {
namespace {

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalObjects::Initialize();
    // The instance is read only after the global objects are set up.
    particles = Particles::Instance.Get();
    ASSERT_NE(particles, nullptr);
    tl::SceneObject* cam = tl::SceneObject::Create("Eye");
    cam->GetTransform().SetPosition({0, 10, -10});
    cam->AddComponent<tl::Camera>()->isMain = true;
  }
  // Effects are roots of the active scene named after their template.
  std::vector<tl::SceneObject*> Effects(const std::string& name) {
    std::vector<tl::SceneObject*> out;
    // An object marked for destruction may still be among the roots, so it is left out of the
    // count.
    for (auto& root : ctx.engine().ActiveScene().Roots())
      if (root->Name() == name && !root->IsDestroyPending()) out.push_back(root.get());
    return out;
  }
  tl::test::GameTestContext ctx;
  Particles* particles = nullptr;
};

TEST_F(ParticlesTest, SimpleHitAppearsFiveUnitsTowardsTheCamera) {
  particles->HeroDamage(HeroDamageType::SimpleHit, {0, 0, 0}, {0, 0, 1});
  auto made = Effects("Hit Sparks");
  ASSERT_EQ(made.size(), 1u);
  // The camera direction scaled to length 5 is about (0, 3.54, -3.54).
  tl::Vec3 expected = tl::Vec3(0, 10, -10).Normalized() * 5.0f;
  EXPECT_NEAR((made[0]->GetTransform().Position() - expected).Length(), 0.0f, 1e-4f);
}

TEST_F(ParticlesTest, BigBloodTurnsTheDeathShotAQuarterAgainstTheHitDirection) {
  particles->HeroDamage(HeroDamageType::BigBlood, {1, 0, 0}, {0, 0, 1});
  auto made = Effects("Blood");
  ASSERT_EQ(made.size(), 1u);
  tl::Vec3 forward = made[0]->GetTransform().Forward();
  EXPECT_NEAR(forward.x, -1.0f, 1e-4f) << "forward +Z turned -90 degrees about up faces -X";
}

TEST_F(ParticlesTest, TwoRequestsInAFrameMakeTwoEffectsGoneFiveSecondsLater) {
  particles->EnemyDamage({0, 1, 0}, {2, 0, 0});
  // The same arguments again: equal requests in one frame must not be merged into one effect.
  particles->EnemyDamage({0, 1, 0}, {2, 0, 0});
  auto made = Effects("Bullet Hit");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NEAR(made[0]->GetTransform().Position().x, 0.75f, 1e-4f);
  // The two stretches end at 4.9 and 5.1 seconds, one on each side of the five second lifetime.
  ctx.Simulate(4.9f);
  EXPECT_EQ(Effects("Bullet Hit").size(), 2u);
  ctx.Simulate(0.2f);
  EXPECT_TRUE(Effects("Bullet Hit").empty());
}

TEST_F(ParticlesTest, ExplosionTakesItsScale) {
  particles->GrenadeExplosion({0, 0, 0}, 3);
  auto made = Effects("Explosion");
  // Stops the test here if nothing was made, before the first element is read.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FLOAT_EQ(made[0]->GetTransform().LocalScale().x, 3.0f);
}

}  // namespace
}  // namespace game
