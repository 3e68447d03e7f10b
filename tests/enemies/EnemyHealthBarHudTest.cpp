#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyHealthBar.h"
#include "game/GameScene.h"
#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "ui/UIController.h"
#include "waves/WaveManager.h"

namespace game::test {
namespace {

// The ground point seen at a screen point.
tl::Vec3 GroundAt(const tl::Camera& camera, tl::Vec2 screen) {
  tl::Vec3 near = camera.ScreenToWorldPoint({screen.x, screen.y, 1});
  tl::Vec3 far = camera.ScreenToWorldPoint({screen.x, screen.y, 50});
  float t = near.y / (near.y - far.y);
  return near + (far - near) * t;
}

// A hit enemy's bar shows over its head, except where the HUD covers the view: there an
// ordinary bar hides, and the boss's slides down below the HUD so his health stays readable.
TEST(EnemyHealthBarHudTest, BarsNeverShowUnderTheHudAndTheBossBarStaysBelowIt) {
  struct Case {
    const char* templatePath;
    float screenHeight;  // where the enemy's feet are, as a share of the screen's height
    bool shown;
    bool movedBelowHud;
  };
  const Case cases[] = {
      {"Prefabs/Enemies/Simple", 0.55f, true, false},
      {"Prefabs/Enemies/Simple", 0.86f, false, false},
      {"Prefabs/Enemies/Boss", 0.45f, true, false},
      {"Prefabs/Enemies/Boss", 0.80f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.templatePath) + " at " + std::to_string(c.screenHeight));
    GameScene s;
    UIController::Instance->OnStartClick();
    s.ctx.Simulate(1);
    tl::Camera* camera = tl::Camera::Main();
    ASSERT_NE(camera, nullptr);
    float w = static_cast<float>(tl::Screen::Width()), h = static_cast<float>(tl::Screen::Height());
    tl::Vec3 at = GroundAt(*camera, {w / 2, h * c.screenHeight});
    tl::SceneObject* o = tl::Instantiate(tl::TemplateRef(c.templatePath), at, {});
    ASSERT_NE(o, nullptr);
    EnemyHealthBar* bar = o->GetComponentInChildren<EnemyHealthBar>();
    ASSERT_NE(bar, nullptr);
    s.ctx.Step();
    bar->setDamage(50, 100);
    s.ctx.Step();
    EXPECT_TRUE(bar->Shown());
    EXPECT_EQ(!bar->Covered(), c.shown);
    tl::SceneObject* red = bar->GetObject().FindChild("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->ActiveInHierarchy(), c.shown);
    if (!c.shown) continue;
    float barY = camera->WorldToScreenPoint(bar->GetTransform().Position()).y;
    float hudBottom = h - 350 * h / 1920;
    EXPECT_LT(barY, hudBottom) << "the bar stays out from under the HUD";
    tl::Vec3 rest = bar->GetTransform().Parent()->TransformPoint(bar->RestLocalPosition());
    float restY = camera->WorldToScreenPoint(rest).y;
    EXPECT_EQ(restY - barY > 1, c.movedBelowHud) << restY << " " << barY;
  }
}

// The banner of a train attack covers the view below the bars: an enemy's bar that would show
// under it hides while the banner shows, and shows again once the attack is over.
TEST(EnemyHealthBarHudTest, ABarUnderTheTrainAttackBannerHidesWhileTheBannerShows) {
  GameScene s;
  UIController::Instance->OnStartClick();
  s.ctx.Simulate(1);
  tl::Camera* camera = tl::Camera::Main();
  float w = static_cast<float>(tl::Screen::Width()), h = static_cast<float>(tl::Screen::Height());
  // The banner's middle, 596 canvas units below the top; a bar shows a little above the feet.
  float banner = h * (1 - 596.0f / 1920);
  tl::SceneObject* o =
      tl::Instantiate(tl::TemplateRef("Prefabs/Enemies/Simple"), GroundAt(*camera, {w / 2, h / 2}), {});
  EnemyHealthBar* bar = o->GetComponentInChildren<EnemyHealthBar>();
  s.ctx.Step();
  float above = camera->WorldToScreenPoint(bar->GetTransform().Position()).y - h / 2;
  o->GetTransform().SetPosition(GroundAt(*camera, {w / 2, banner - above}));
  bar->setDamage(50, 100);
  s.ctx.Step();
  ASSERT_NEAR(camera->WorldToScreenPoint(bar->GetTransform().Position()).y, banner, 10);
  EXPECT_FALSE(bar->Covered()) << "no banner yet";
  WaveManager* waves = WaveManager::Instance();
  waves->OnTrainsWaveStart.Invoke();
  s.ctx.Step();
  EXPECT_TRUE(bar->Covered());
  waves->OnTrainsWaveEnd.Invoke();
  s.ctx.Step();
  EXPECT_FALSE(bar->Covered());
}

}  // namespace
}  // namespace game::test
