/*
 * Checks the traffic between an enemy and the animator component on its model, using the Simple
 * template. Signals go both ways: damage and OnAttack on the enemy reach the model's parameters
 * and the trail, while Anim_OnAttack, called here by hand in place of a playing animation, comes
 * back out as the enemy's OnAttackHit and ends the trail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyAnimator.h"
#include "hero/HeroTestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/render/TrailRenderer.h"

namespace game::test {
namespace {

class EnemyAnimatorTest : public ::testing::Test {
 protected:
  EnemyAnimatorTest() {
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"));
    // Null is kept rather than dereferenced when the template fails to load, so the assertion at
    // the head of a test reports it.
    enemy = o ? o->GetComponent<Enemy>() : nullptr;
    animator = o ? o->GetComponentInChildren<EnemyAnimator>() : nullptr;
  }

  HeroTestWorld world;
  Enemy* enemy = nullptr;
  EnemyAnimator* animator = nullptr;
};

TEST_F(EnemyAnimatorTest, SitsOnTheModelsAnimator) {
  ASSERT_NE(animator, nullptr);
  EXPECT_NE(animator->GetObject().GetComponent<tl::Animator>(), nullptr);
}

TEST_F(EnemyAnimatorTest, ADeathPicksOneOfFourDeathsAndSetsTheDeathFlag) {
  ASSERT_NE(animator, nullptr);
  auto* model = animator->GetObject().GetComponent<tl::Animator>();
  // Far more than the Simple enemy's 100 health, so one call kills.
  enemy->ApplyDamage(1000);
  EXPECT_TRUE(model->GetBool("death"));
  EXPECT_GE(model->GetInt("deathId"), 0);
  EXPECT_LT(model->GetInt("deathId"), 4);
}

TEST_F(EnemyAnimatorTest, TheAnimationsHitMomentStrikesTheEnemysBlow) {
  ASSERT_NE(animator, nullptr);
  int blows = 0;
  tl::Connection hit = enemy->OnAttackHit.Subscribe([&] { ++blows; });
  animator->Anim_OnAttack();
  EXPECT_EQ(blows, 1);
}

TEST_F(EnemyAnimatorTest, TheTrailIsDrawnFromTheSwingToItsHitMoment) {
  auto* trail = enemy->GetObject().GetComponentInChildren<tl::TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->emitting);
  enemy->OnAttack.Invoke();
  EXPECT_TRUE(trail->emitting);
  animator->Anim_OnAttack();
  EXPECT_FALSE(trail->emitting);
}

}  // namespace
}  // namespace game::test
