/*
 * Checks how the hero's animator follows his state: eased stick input, running, death, and a
 * soldier model with no hero around it. A test spawns the hero in a HeroTestWorld, steps frames,
 * and reads the tl::Animator below his active skin, which AnimatorOf fetches. Stick and damage go
 * in through the world and the hero, so the game's own components have to carry them to the
 * animator.
 */
#include <gtest/gtest.h>

#include "hero/HeroAnimator.h"
#include "hero/HeroSkin.h"
#include "hero/HeroTestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/core/LogCapture.h"

namespace game::test {
namespace {

// Null when the hero has no active skin; the animator is looked up below the skin, not on the hero
// himself.
tl::Animator* AnimatorOf(Hero& hero) {
  HeroSkin* skin = hero.GetObject().GetComponent<HeroSkinManager>()->ActiveSkin();
  return skin ? skin->GetObject().GetComponentInChildren<tl::Animator>() : nullptr;
}

tl::Vec2 Input(const tl::Animator& a) {
  return {a.GetFloat("InputHorizontal"), a.GetFloat("InputVertical")};
}

TEST(HeroAnimatorTest, FeedsTheStickInTheFrameTheHeroFacesEasedIn) {
  // Facing +x, the stick (1, 0.5) is forwards with a sidestep to the left: (-0.5, 1).
  HeroTestWorld world;
  Hero* hero = world.SpawnHero({}, tl::Quat::Euler(0, 90, 0));
  tl::Animator* animator = AnimatorOf(*hero);
  ASSERT_NE(animator, nullptr);
  world.ctx.Step();
  world.Stick({1, 0.5f});
  world.ctx.Step();
  EXPECT_NEAR(Input(*animator).Length(), 10 * tl::test::kTestFrame, 1e-4f)
      << "at most 10 a second towards the stick";
  // Thirty frames are half a second, room for a change of 5 at 10 a second, while the way from
  // rest to (-0.5, 1) is about 1.12.
  world.ctx.Step(30);
  EXPECT_NEAR(Input(*animator).x, -0.5f, 1e-4f);
  EXPECT_NEAR(Input(*animator).y, 1, 1e-4f);
  world.Stick({});
  world.ctx.Step(30);
  // Exact equality: the easing must land on zero, not creep towards it.
  EXPECT_EQ(Input(*animator), (tl::Vec2{}));
}

TEST(HeroAnimatorTest, RunningStepsWithoutUnansweredAnimationEvents) {
  tl::LogCapture log;
  HeroTestWorld world;
  world.SpawnHero();
  world.ctx.Step();
  world.BeginLevel();
  world.Stick({0, 1});
  world.ctx.Simulate(2);
  EXPECT_EQ(log.Count(tl::LogLevel::Warning), 1) << "only the held-back level's line";
  EXPECT_EQ(log.Count(tl::LogLevel::Error), 0);
}

TEST(HeroAnimatorTest, TheHerosDeathDropsTheAimAndPlaysTheDeath) {
  HeroTestWorld world;
  Hero* hero = world.SpawnHero();
  tl::Animator* animator = AnimatorOf(*hero);
  world.ctx.Step();
  world.BeginLevel();
  hero->ApplyDamage(1000);
  world.ctx.Step(30);
  EXPECT_EQ(animator->GetLayerWeight(1), 0);
  EXPECT_EQ(animator->CurrentStateName(0), "Die");
}

TEST(HeroAnimatorTest, ASoldierShownOutsideAHeroIsOnlyAModel) {
  HeroTestWorld world;
  tl::SceneObject* soldier = tl::Instantiate(tl::TemplateRef("Prefabs/Soldiers/Soldier_04"));
  world.ctx.Step();
  EXPECT_EQ(soldier->GetComponentInChildren<HeroAnimator>(), nullptr);
  EXPECT_NE(soldier->GetComponentInChildren<tl::Animator>(), nullptr);
}

}  // namespace
}  // namespace game::test
