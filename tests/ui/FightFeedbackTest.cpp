#include <gtest/gtest.h>

#include <string>

#include "game/GameScene.h"
#include "hero/Hero.h"
#include "pickups/Dollar.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

namespace game {
namespace {

using test::GameScene;

std::string FeedbackText(GameScene& s, const std::string& path) {
  tl::SceneObject* o = s.Find(path);
  tl::Text* text = o ? o->GetComponent<tl::Text>() : nullptr;
  return text ? text->text : "<none>";
}

// The stored total stays the banked money; beside it the level's take counts up and pops.
TEST(FightFeedbackTest, ALandingDollarCountsUpTheLevelsMoneyWithAPop) {
  GameScene s(GameScene::kFirstArena);
  UIController::Instance->OnStartClick();
  s.ctx.Simulate(1);
  const std::string levelMoney = "UI/Safe Area/Game Panel/Level Money";
  EXPECT_EQ(FeedbackText(s, levelMoney), "") << "nothing brought in yet";
  tl::Vec3 hero = Hero::Instance->GetTransform().Position();
  tl::Instantiate(tl::TemplateRef("Prefabs/Pickups/Dollar"), hero + tl::Vec3{1, 0, 0}, {});
  s.ctx.Simulate(0.1f);
  EXPECT_EQ(FeedbackText(s, levelMoney), "") << "booked, still flying";
  s.ctx.Simulate(0.3f);
  EXPECT_EQ(FeedbackText(s, levelMoney), "+1");
  EXPECT_EQ(FeedbackText(s, "UI/Safe Area/Game Panel/Money/Amount"), "0") << "banked at the end";
  float popped = s.Find(levelMoney)->GetTransform().LocalScale().x;
  EXPECT_GT(popped, 1.05f);
  s.ctx.Simulate(0.4f);
  EXPECT_NEAR(s.Find(levelMoney)->GetTransform().LocalScale().x, 1, 1e-3f);
}

// The death slows the game and eases back within a second and a bit of real time, flashes the
// screen and moves the camera in; the lose panel follows once 2 s of game time have passed.
TEST(FightFeedbackTest, TheHerosDeathIsAMomentBeforeTheLosePanel) {
  GameScene s;
  UIController::Instance->OnStartClick();
  s.ctx.Simulate(1);
  tl::SceneObject* camera = s.Find("Camera Rig/Main Camera");
  tl::Vec3 cameraBefore = camera->GetTransform().LocalPosition();
  Hero* hero = Hero::Instance.Get();
  hero->ApplyDamage(hero->MaxHP());
  s.ctx.Step();
  EXPECT_LT(tl::Time::TimeScale(), 0.5f);
  EXPECT_TRUE(s.Active("UI/Death Flash"));
  s.ctx.Simulate(1.3f);
  EXPECT_EQ(tl::Time::TimeScale(), 1);
  EXPECT_FALSE(s.Active("UI/Death Flash"));
  EXPECT_GT(camera->GetTransform().LocalPosition().z, cameraBefore.z + 1) << "closer to the body";
  EXPECT_FALSE(s.Active("UI/Safe Area/Lose Panel"));
  s.ctx.Simulate(1.5f);
  EXPECT_TRUE(s.Active("UI/Safe Area/Lose Panel"));
}

}  // namespace
}  // namespace game
