#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/TutorialPopup.h"
#include "ui/UIController.h"
#include "ui/UpgradePanel.h"
#include "ui/WorldPointLabel.h"

namespace game {
namespace {

using test::GameScene;

// Every drawn element of the panel lies on the screen: nothing is cut off at either extreme of
// the shapes the game supports, from a tall 9:21 phone to a 21:9 monitor.
void ExpectOnScreen(tl::SceneObject& panel, const std::string& shape) {
  tl::Rect screen{0, 0, static_cast<float>(tl::Screen::Width()),
                  static_cast<float>(tl::Screen::Height())};
  constexpr float kSlack = 1;
  int checked = 0;
  std::function<void(tl::SceneObject&)> visit = [&](tl::SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    auto* rect = o.GetComponent<tl::RectTransform>();
    if (rect && o.GetComponent<tl::Graphic>()) {
      tl::Rect r = rect->ScreenRect();
      EXPECT_GE(r.x, screen.x - kSlack) << shape << ": " << o.Name();
      EXPECT_GE(r.y, screen.y - kSlack) << shape << ": " << o.Name();
      EXPECT_LE(r.x + r.width, screen.width + kSlack) << shape << ": " << o.Name();
      EXPECT_LE(r.y + r.height, screen.height + kSlack) << shape << ": " << o.Name();
      ++checked;
    }
    for (auto& child : o.Children()) visit(*child);
  };
  visit(panel);
  EXPECT_GT(checked, 0) << shape << ": " << panel.Name() << " draws nothing";
}

class ScreenShapeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    tl::Canvas::SetInterfaceScale(1);
    tl::Screen::ResetToDefaults();
  }
};

TEST_F(ScreenShapeTest, EveryPanelFitsTheTallestAndTheWidestScreen) {
  struct Shape {
    const char* name;
    int width, height;
  };
  const Shape shapes[] = {{"9:21 phone", 1080, 2520}, {"21:9 monitor", 2520, 1080},
                          {"landscape window", 1280, 720}};
  // Each panel opened the way the game opens it.
  struct Panel {
    const char* name;
    std::function<void(GameScene&)> open;
  };
  const Panel panels[] = {
      {"Menu", [](GameScene&) {}},
      {"Game Panel",
       [](GameScene& s) {
         UIController::Instance->OnStartClick();
         s.ctx.Simulate(1);
       }},
      {"Upgrade Panel",
       [](GameScene& s) {
         s.Find("UI/Safe Area/Upgrade Panel")->GetComponent<UpgradePanel>()->Open();
         s.ctx.Step(60);
       }},
      {"Pause Panel", [](GameScene& s) { s.Click("UI/Safe Area/Game Panel/Pause Button"); }},
      {"Tutorial Popup",
       [](GameScene& s) {
         TutorialPopup::Instance->Show("Carry the rails to the gap in the track", {}, 0);
         s.ctx.Step(60);
       }},
      {"Win Panel", [](GameScene&) { UIController::Instance->ShowWinPanel(); }},
      {"Lose Panel", [](GameScene&) { UIController::Instance->ShowLosePanel(); }},
  };
  for (const Shape& shape : shapes) {
    GameScene s;
    tl::Screen::SetSize(shape.width, shape.height);
    for (const Panel& panel : panels) {
      tl::SceneObject* object = s.Find(std::string("UI/Safe Area/") + panel.name);
      ASSERT_NE(object, nullptr) << panel.name;
      panel.open(s);
      s.ctx.Step();
      ASSERT_TRUE(object->ActiveInHierarchy()) << shape.name << ": " << panel.name;
      ExpectOnScreen(*object, shape.name);
      object->SetActive(panel.name == std::string("Game Panel"));
      tl::Time::SetTimeScale(1);
    }
  }
}

// The interface keeps the reference's proportions: a wide screen gets a wider canvas at the
// height's scale, a tall one a taller canvas at the width's; the player's smaller interface
// shrinks both.
TEST_F(ScreenShapeTest, TheCanvasMatchesTheShorterSideAndScalesDownOnRequest) {
  GameScene s;
  tl::SceneObject* ui = s.Find("UI");
  auto* canvas = ui->GetComponent<tl::Canvas>();
  struct Case {
    int width, height;
    float interfaceScale;
    tl::Vec2 canvasSize;
  };
  const Case cases[] = {
      {1080, 1920, 1, {1080, 1920}},  {540, 960, 1, {1080, 1920}},
      {1080, 2520, 1, {1080, 2520}},  {2520, 1080, 1, {4480, 1920}},
      {1920, 1080, 0.5f, {6826.67f, 3840}}, {1080, 1920, 0.1f, {2160, 3840}},
  };
  for (const Case& c : cases) {
    tl::Screen::SetSize(c.width, c.height);
    tl::Canvas::SetInterfaceScale(c.interfaceScale);
    tl::Vec2 size = canvas->Size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.5f) << c.width << "x" << c.height;
  }
}

// The labels over things of the world (the station's counter, the healing car's pool) keep
// their size beside what they label on every screen: the camera keeps its vertical field of
// view, so the world grows with the screen's height and so must they.
TEST_F(ScreenShapeTest, WorldLabelsGrowWithTheScreensHeightAsTheWorldDoes) {
  GameScene s{GameScene::kFirstArena};
  std::vector<tl::Canvas*> canvases;
  for (WorldPointLabel* label : tl::Engine::Current().FindObjectsOfType<WorldPointLabel>(true))
    canvases.push_back(label->GetObject().GetComponentInParent<tl::Canvas>(true));
  ASSERT_GE(canvases.size(), 2u) << "the station and the healing car";
  const tl::Vec2 screens[] = {{540, 960}, {1280, 720}, {1080, 2520}, {2520, 1080}};
  for (tl::Canvas* canvas : canvases) {
    ASSERT_NE(canvas, nullptr);
    tl::Screen::SetSize(540, 960);
    const float pixelsPerScreenHeight = canvas->ScaleFactor() / 960;
    for (tl::Vec2 screen : screens) {
      tl::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
      EXPECT_NEAR(canvas->ScaleFactor() / screen.y, pixelsPerScreenHeight, 1e-6f)
          << canvas->GetObject().Name() << " at " << screen.x << "x" << screen.y;
    }
  }
}

}  // namespace
}  // namespace game
