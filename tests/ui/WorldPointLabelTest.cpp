// The labels over the world and the HUD: a label never draws over the bars at the top of the
// screen, however near the top its point comes, and away from them it stands over its point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"
#include "support/DesignerField.h"
#include "ui/UIController.h"
#include "ui/WorldPointLabel.h"

namespace game {
namespace {

using test::GameScene;

// The comparisons are strict, so rectangles that share only an edge do not intersect: a label
// ending at y 100 may touch a bar that starts at 100.
bool Intersect(const tl::Rect& a, const tl::Rect& b) {
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

class WorldPointLabelTest : public ::testing::TestWithParam<tl::Vec2> {
 protected:
  // The screen size is static and outlives the scene, so it is reset for the tests that follow.
  void TearDown() override { tl::Screen::ResetToDefaults(); }
};

TEST_P(WorldPointLabelTest, TheStationsCounterNeverDrawsOverTheHudsBars) {
  const tl::Vec2 screen = GetParam();
  tl::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  GameScene s{GameScene::kFirstArena};
  UIController::Instance->OnStartClick();
  s.ctx.Simulate(1.5f);  // the menu closes and the game panel opens
  WorldPointLabel* counter = nullptr;
  for (WorldPointLabel* label : tl::Engine::Current().FindObjectsOfType<WorldPointLabel>(true))
    if (label->GetObject().Parent() && label->GetObject().Parent()->Name() == "Counter")
      counter = label;
  ASSERT_NE(counter, nullptr);
  // The label gets a point of its own and no offset, so the place it aims for is exactly the
  // height chosen in the sweep below.
  tl::SceneObject* point = tl::SceneObject::Create("Point");
  tl::test::SetDesignerField(*counter, "_target", tl::Ref<tl::SceneObject>(point));
  tl::test::SetDesignerField(*counter, "_offset", tl::Vec3{});
  // The bars are measured once, before the sweep, which relies on them staying put while it runs.
  std::vector<tl::Rect> bars;
  for (tl::ScreenCover* cover : tl::Engine::Current().FindObjectsOfType<tl::ScreenCover>())
    if (cover->IsActiveAndEnabled())
      bars.push_back(cover->GetObject().GetComponent<tl::RectTransform>()->ScreenRect());
  ASSERT_GE(bars.size(), 2u) << "the top bar and the progress bars";
  auto* rect = counter->GetObject().GetComponent<tl::RectTransform>();
  int shownUnderTheTop = 0;
  // Sweeps the point down the middle of the screen from 99.5% to 40% of its height in steps of
  // 0.5%. On a 960 high screen that starts at 955.2 and goes down by 4.8.
  for (float y = screen.y * 0.995f; y > screen.y * 0.4f; y -= screen.y * 0.005f) {
    point->GetTransform().SetPosition(tl::Camera::Main()->ScreenToWorldPoint({screen.x / 2, y, 20}));
    s.ctx.Step();
    tl::Rect drawn = rect->ScreenRect();
    // A hidden label is told by where it is drawn, not by an active flag: wholly past the left or
    // bottom edge counts as hidden.
    bool shown = drawn.XMax() > 0 && drawn.YMax() > 0;
    bool pointUnderABar = false, labelReachesABar = false;
    // Where the label would be if simply centred on the point. On a 540 wide screen, a 100x40
    // label at y 800 would cover x 220 to 320 and y 780 to 820.
    tl::Rect atPoint{screen.x / 2 - drawn.width / 2, y - drawn.height / 2, drawn.width, drawn.height};
    for (const tl::Rect& bar : bars) {
      pointUnderABar |= y >= bar.YMin() && y <= bar.YMax() && screen.x / 2 >= bar.XMin() &&
                        screen.x / 2 <= bar.XMax();
      labelReachesABar |= Intersect(atPoint, bar);
      if (shown) EXPECT_FALSE(Intersect(drawn, bar)) << screen.x << "x" << screen.y << " at " << y;
    }
    // What decides between hiding and showing is the point, not the label: with the point itself
    // inside a bar the label must be gone, while a label that would merely reach a bar must still
    // be shown.
    if (pointUnderABar) {
      EXPECT_FALSE(shown) << screen.x << "x" << screen.y << " at " << y << ": hides under the bars";
    } else {
      EXPECT_TRUE(shown) << screen.x << "x" << screen.y << " at " << y;
      shownUnderTheTop += labelReachesABar;
    }
    if (!labelReachesABar && !pointUnderABar) {
      EXPECT_NEAR(drawn.YMin() + drawn.height / 2, y, 1) << "over its point";
    }
  }
  // Makes sure the sweep met the case of a label pushed clear of a bar; without this, the checks
  // above could pass with that case never tried.
  EXPECT_GT(shownUnderTheTop, 0) << "reaching under a bar it moves down, not out";
}

INSTANTIATE_TEST_SUITE_P(Screens, WorldPointLabelTest,
                         ::testing::Values(tl::Vec2{540, 960}, tl::Vec2{1280, 720}));

}  // namespace
}  // namespace game
