#include <gtest/gtest.h>

#include <functional>

#include "ViewTestContext.h"
#include "platform/ui/ScreenCover.h"

namespace tl {
namespace {

using test::ViewTestContext;

// Covers keep the screen rect they last worked out while nothing it depends on changed: after
// any change, the very next question must see the rect where it is now, with no frame between.
TEST(ScreenCoverTest, ACoverIsSeenWhereItIsNowAfterEveryKindOfChange) {
  ViewTestContext view;
  Canvas* canvas = view.MakeCanvas();
  RectTransform* panel =
      ViewTestContext::MakeRect("Panel", canvas->GetObject(), {{0, 0}, {1, 1}, {0, 0}, {}, {}});
  RectTransform* bar = ViewTestContext::MakeRect(
      "Bar", panel->GetObject(), {{0, 1}, {1, 1}, {0, 200}, {}, {0.5f, 1}});
  bar->GetObject().AddComponent<ScreenCover>();
  view.Step();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing changed", [] {}},
      {"moved through its Transform",
       [&] { bar->GetTransform().SetLocalPosition(bar->GetTransform().LocalPosition() - Vec3{0, 300, 0}); }},
      {"its own size changed", [&] { bar->SetSizeDelta({-200, 120}); }},
      {"its parent narrower, its place the same", [&] { panel->SetSizeDelta({-400, 0}); }},
      {"its parent resized", [&] { panel->SetSizeDelta({0, -600}); }},
      {"its parent moved", [&] { panel->GetTransform().SetLocalPosition({40, -90, 0}); }},
      {"the screen resized", [] { Screen::SetSize(720, 1280); }},
      {"the canvas scales otherwise", [&] { canvas->referenceResolution = {540, 960}; }},
  };
  // A margin past the screen finds the cover from anywhere: what it reports is its rect.
  constexpr float kAnywhere = 1e6f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    std::optional<Rect> seen = ScreenCover::At({0, 0}, kAnywhere);
    Rect now = bar->ScreenRect();
    ASSERT_TRUE(seen.has_value());
    EXPECT_NEAR(seen->x, now.x, 1e-3f);
    EXPECT_NEAR(seen->y, now.y, 1e-3f);
    EXPECT_NEAR(seen->width, now.width, 1e-3f);
    EXPECT_NEAR(seen->height, now.height, 1e-3f);
  }
  bar->GetObject().SetActive(false);
  EXPECT_FALSE(ScreenCover::At({0, 0}, kAnywhere).has_value()) << "a hidden cover covers nothing";
}

}  // namespace
}  // namespace tl
