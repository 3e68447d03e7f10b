/*
 * Checks where rects end up on screen for given anchors, pivots, offsets, canvas scales and
 * parents, and that their Transforms keep up. Layout is reached in two ways: queries such as
 * ScreenRect() and Size() bring it up to date on the spot, while code that reads a Transform
 * relies on the pass made during view.Step(). Tests of that pass therefore read Transform
 * positions and make no rect query first. Expected numbers assume a 1080x1920 screen at scale 1
 * until a test sets another size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ViewTestContext.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/UILayout.h"

namespace tl {
namespace {

using test::kFill;
using test::RectSpec;
using test::ViewTestContext;

void ExpectRect(Rect actual, Rect expected, float eps = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

// The members depend on each other in order: canvas is made from view and root is taken from
// canvas, so they must not be reordered.
class RectTransformTest : public ::testing::Test {
 protected:
  ViewTestContext view;
  Canvas* canvas = view.MakeCanvas();
  SceneObject& root = canvas->GetObject();
};

struct LayoutCase {
  const char* name;
  RectSpec layout;
  Rect screen;
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectOnScreen) {
  // Size is the span between the anchors plus the size delta, and the offset runs from the anchor
  // to the pivot. For the top right case the right edge is 1080 - 10 = 1070 and the left 1070 -
  // 200 = 870. With margins the width is 1080 - 40 = 1040. With the pivot off centre, x is 540 -
  // 0.25 * 100 = 515.
  const LayoutCase cases[] = {
      {"centred", {}, {490, 910, 100, 100}},
      {"bottom left corner", {{0, 0}, {0, 0}, {200, 80}, {10, 20}, {0, 0}}, {10, 20, 200, 80}},
      {"top right by its top right",
       {{1, 1}, {1, 1}, {200, 80}, {-10, -20}, {1, 1}},
       {870, 1820, 200, 80}},
      {"stretched with margins",
       {{0, 0}, {1, 1}, {-40, -100}, {0, 0}, {0.5f, 0.5f}},
       {20, 50, 1040, 1820}},
      {"bottom strip", {{0, 0}, {1, 0.25f}, {0, 0}, {0, 0}, {0.5f, 0}}, {0, 0, 1080, 480}},
      {"pivot off centre",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {0.25f, 1}},
       {515, 860, 100, 100}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rects of earlier cases stay under root, which is harmless because siblings do not influence
    // each other's place.
    RectTransform* r = ViewTestContext::MakeRect(c.name, root, c.layout);
    ExpectRect(r->ScreenRect(), c.screen);
    EXPECT_EQ(r->AnchoredPosition(), c.layout.position);
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRect) {
  RectTransform* panel = ViewTestContext::MakeRect(
      "Panel", root, {{1, 0}, {1, 0}, {400, 300}, {-50, 50}, {1, 0}});  // 630..1030, 50..350
  // Stretched along the panel's top edge: 400 - 20 = 380 wide, centred at x 830, so it starts at
  // 640. Its top is 350 - 10 = 340, so it starts at y 300.
  RectTransform* bar = ViewTestContext::MakeRect("Bar", panel->GetObject(),
                                                 {{0, 1}, {1, 1}, {-20, 40}, {0, -10}, {0.5f, 1}});
  RectTransform* fill = ViewTestContext::MakeRect("Fill", bar->GetObject(), kFill);
  ExpectRect(panel->ScreenRect(), {630, 50, 400, 300});
  ExpectRect(bar->ScreenRect(), {640, 300, 380, 40});
  fill->SetAnchorMax({0.25f, 1});  // a quarter full
  ExpectRect(fill->ScreenRect(), {640, 300, 95, 40});
  EXPECT_NEAR(fill->Size().x, 95, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScalesFromThePortraitReference) {
  struct ScaleCase {
    const char* name;
    int width, height;
    float match;
    float scale;
  };
  // Width and height each give a ratio to the reference, and match blends them by powers, not
  // linearly. At 1080x2400 the ratios are 1 and 1.25, so halfway gives the square root of 1.25,
  // about 1.118, and not 1.125.
  const ScaleCase cases[] = {
      {"reference", 1080, 1920, 0, 1},
      {"desktop window", 540, 960, 0, 0.5f},
      {"tall phone by width", 1080, 2400, 0, 1},
      {"tall phone by height", 1080, 2400, 1, 1.25f},
      {"tall phone blended", 1080, 2400, 0.5f, std::sqrt(1.25f)},
  };
  RectTransform* corner =
      ViewTestContext::MakeRect("Corner", root, {{1, 1}, {1, 1}, {200, 100}, {-20, -20}, {1, 1}});
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    float s = c.scale;
    // Offsets and sizes both scale: the right edge is 20 * s from the screen's edge and the rect
    // is 200 * s wide, which puts its left side at width - 220 * s.
    ExpectRect(corner->ScreenRect(), {c.width - 220 * s, c.height - 120 * s, 200 * s, 100 * s});
  }
}

TEST_F(RectTransformTest, LayoutFollowsTheScreenAtTheNextFrame) {
  RectTransform* top = ViewTestContext::MakeRect(
      "Top", root, {{0.5f, 1}, {0.5f, 1}, {100, 100}, {0, -50}, {0.5f, 0.5f}});
  // Lays out once at the old size, so the next step has a finished layout to update.
  view.Step();
  Screen::SetSize(1080, 2400);
  view.Step();
  // Drawing reads the Transform directly: it must already be in place.
  EXPECT_NEAR(top->GetTransform().Position().y, 2350, 1e-2f);
}

TEST_F(RectTransformTest, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
  RectTransform* r = ViewTestContext::MakeRect(
      "Marker", root, {{1, 0}, {1, 0}, {50, 50}, {-100, 100}, {0.5f, 0.5f}});
  r->GetTransform().SetPosition({700, 400, 0});  // a widget placing itself at a screen point
  // The anchor is the bottom right corner, (1080, 0), so x becomes 700 - 1080 = -380.
  EXPECT_EQ(r->AnchoredPosition(), (Vec2{-380, 400}));
  // It keeps its place relative to its anchor when the screen changes.
  canvas->matchWidthOrHeight = 1;
  // By height this screen has a scale of 1.25. A pass at that scale must leave the anchored
  // position as it was.
  Screen::SetSize(1080, 2400);
  view.Step();
  // The height is back at 1920 and the scale at 1, but the anchor has moved to x 1280.
  Screen::SetSize(1280, 1920);
  view.Step();
  EXPECT_NEAR(r->GetTransform().Position().x, 1280 - 380, 1e-2f);
  EXPECT_NEAR(r->GetTransform().Position().y, 400, 1e-2f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
  RectTransform* a =
      ViewTestContext::MakeRect("A", root, {{0, 0}, {0, 0}, {300, 300}, {100, 100}, {0, 0}});
  RectTransform* b =
      ViewTestContext::MakeRect("B", root, {{1, 1}, {1, 1}, {300, 300}, {-100, -100}, {1, 1}});
  RectTransform* item = ViewTestContext::MakeRect(
      "Item", a->GetObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {10, 0}, {0.5f, 0.5f}});
  Rect before = item->ScreenRect();
  item->GetTransform().SetParent(&b->GetTransform());
  ExpectRect(item->ScreenRect(), before);
  // The item's centre stays at x 260 while the middle of B is at 830, so the offset is rewritten
  // to -570.
  EXPECT_NEAR(item->AnchoredPosition().x, before.Center().x - (1080 - 100 - 150), 1e-2f);
}

// Drawing reads Transforms, so each change must reach the children's Transforms by the next
// frame without anyone querying them (a query would lay them out on its own).
TEST_F(RectTransformTest, LayoutCatchesUpWithEveryChangeByTheNextFrame) {
  RectTransform* a =
      ViewTestContext::MakeRect("A", root, {{0, 0}, {0, 0}, {300, 300}, {0, 0}, {0, 0}});
  RectTransform* b =
      ViewTestContext::MakeRect("B", root, {{0, 0}, {0, 0}, {600, 200}, {400, 0}, {0, 0}});
  RectTransform* item = ViewTestContext::MakeRect("Item", a->GetObject(), kFill);
  RectTransform* corner =  // its Transform sits on the item's top right corner
      ViewTestContext::MakeRect("Corner", item->GetObject(),
                                {{1, 1}, {1, 1}, {10, 10}, {}, {1, 1}});
  RectTransform* top =
      ViewTestContext::MakeRect("Top", root, {{0.5f, 1}, {0.5f, 1}, {10, 10}, {0, -100}, {}});
  view.Step();
  auto expectAt = [](RectTransform* r, Vec2 at) {
    Vec3 p = r->GetTransform().Position();
    EXPECT_NEAR(p.x, at.x, 1e-2f);
    EXPECT_NEAR(p.y, at.y, 1e-2f);
  };
  {
    SCOPED_TRACE("moved to another parent: stretches over it where it stood");
    // The item keeps its centre at (150, 150) but takes its size from the new parent, 600x200, so
    // its top right corner is 300 and 100 further on.
    item->GetTransform().SetParent(&b->GetTransform());
    view.Step();
    expectAt(corner, {150 + 300, 150 + 100});
  }
  {
    SCOPED_TRACE("its parent resized");
    // B grows to the right from its left edge, which moves its middle by 100. The item's centre
    // goes from x 150 to 250 and its half width becomes 400.
    b->SetSizeDelta({800, 200});
    view.Step();
    expectAt(corner, {250 + 400, 150 + 100});
  }
  {
    SCOPED_TRACE("its parent resized while it was hidden");
    item->GetObject().SetActive(false);
    // The change happens while the item is inactive, so it has to be caught up on after the item
    // is shown again.
    b->SetSizeDelta({600, 200});
    view.Step();
    item->GetObject().SetActive(true);
    view.Step();
    expectAt(corner, {150 + 300, 150 + 100});
  }
  {
    SCOPED_TRACE("the canvas scale changed with the screen unchanged");
    expectAt(top, {540, 1820});
    // Halving the reference doubles the scale to 2, so the offset of 100 from the top becomes 200
    // pixels.
    canvas->referenceResolution = {540, 960};
    view.Step();
    expectAt(top, {540, 1920 - 200});
  }
}

// A pass after a few rects changed lays out only the subtrees under them: it must leave every
// Transform where a pass over everything would have put it.
TEST_F(RectTransformTest, LayingOutOnlyUnderChangedRectsEndsWhereAFullPassWould) {
  RectTransform* a =
      ViewTestContext::MakeRect("A", root, {{0, 0}, {0, 0}, {300, 300}, {0, 0}, {0, 0}});
  RectTransform* item = ViewTestContext::MakeRect("Item", a->GetObject(), kFill);
  RectTransform* corner = ViewTestContext::MakeRect("Corner", item->GetObject(),
                                                    {{1, 1}, {1, 1}, {10, 10}, {}, {1, 1}});
  RectTransform* leaf = ViewTestContext::MakeRect("Leaf", corner->GetObject(), kFill);
  RectTransform* other =
      ViewTestContext::MakeRect("Other", root, {{1, 0}, {1, 0}, {50, 50}, {-30, 30}, {}});
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The cases build on each other: each one starts from the layout that the one before left.
  const Case cases[] = {
      {"an outer rect resized", [&] { a->SetSizeDelta({500, 250}); }},
      {"a rect and one inside it in the same frame",
       [&] {
         item->SetSizeDelta({-40, 20});
         a->SetPivot({1, 1});
       }},
      {"anchors moved under a fill", [&] { corner->SetAnchors({0.25f, 0}, {0.75f, 0.5f}); }},
      {"two unrelated rects", [&] {
         other->SetAnchoredPosition({-80, 90});
         corner->SetSizeDelta({30, 5});
       }},
  };
  RectTransform* all[] = {a, item, corner, leaf, other};
  view.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    view.Step();
    // These positions are copied before Invalidate(), because the following step writes the
    // reference layout into the same Transforms.
    std::vector<Vec3> partial;
    for (RectTransform* r : all) partial.push_back(r->GetTransform().Position());
    UILayout::Invalidate();
    view.Step();
    for (size_t i = 0; i < std::size(all); ++i) {
      Vec3 full = all[i]->GetTransform().Position();
      EXPECT_NEAR(partial[i].x, full.x, 1e-3f) << all[i]->GetObject().Name();
      EXPECT_NEAR(partial[i].y, full.y, 1e-3f) << all[i]->GetObject().Name();
    }
  }
}

TEST_F(RectTransformTest, AddingACanvasMakesTheRectARootOfItsOwn) {
  SceneObject* panel = SceneObject::Create("Panel");
  auto* rect = panel->AddComponent<RectTransform>();
  rect->SetSizeDelta({200, 100});
  RectTransform* fill = ViewTestContext::MakeRect("Fill", *panel, kFill);
  EXPECT_EQ(fill->Size(), (Vec2{200, 100}));
  // As a canvas root the panel takes the size of the screen, but its size delta is kept, which is
  // why removing the canvas brings back 200x100.
  panel->AddComponent<Canvas>();
  EXPECT_EQ(fill->Size(), (Vec2{1080, 1920})) << "the children now fill the screen";
  view.engine().DestroyImmediate(panel->GetComponent<Canvas>());
  EXPECT_EQ(fill->Size(), (Vec2{200, 100}));
}

TEST_F(RectTransformTest, SetSizeKeepsTheAnchors) {
  RectTransform* r = ViewTestContext::MakeRect(
      "Panel", root, {{0.25f, 0}, {0.75f, 0}, {0, 200}, {0, 0}, {0.5f, 0}});
  r->SetSize({840, 300});
  // The anchors span half of 1080, so 840 - 540 = 300 is left for the delta. They do not stretch
  // vertically, so there the delta is the height itself.
  EXPECT_EQ(r->SizeDelta(), (Vec2{300, 300}));
  EXPECT_EQ(r->AnchorMin(), (Vec2{0.25f, 0}));
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformShapeTheDrawnQuad) {
  RectTransform* panel = ViewTestContext::MakeRect(
      "Panel", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}, {0.5f, 0.5f}});
  panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // a popup growing in
  ExpectRect(panel->ScreenRect(), {440, 910, 200, 100});
  // At half scale the rect reaches 100 to each side of x 540, so 95 is inside and 105 is outside.
  EXPECT_TRUE(panel->ContainsScreenPoint({540 + 95, 960}));
  EXPECT_FALSE(panel->ContainsScreenPoint({540 + 105, 960}));
  panel->GetTransform().SetLocalScale({1, 1, 1});
  panel->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // After a quarter turn the long side stands upright, reaching 200 up and down but only 100
  // sideways.
  EXPECT_TRUE(panel->ContainsScreenPoint({540, 960 + 190}));
  EXPECT_FALSE(panel->ContainsScreenPoint({540 + 190, 960}));
  panel->GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(panel->ContainsScreenPoint({540, 960})) << "a collapsed rect contains nothing";
}

TEST_F(RectTransformTest, SafeAreaFitterFollowsTheSafeArea) {
  Screen::SetSize(1080, 2400);
  Screen::SetSafeArea({0, 60, 1080, 2240});
  SceneObject* safe = SceneObject::Create("Safe", &root);
  // Both components are added while the object is inactive, so the fitter first becomes active
  // with its rect already there.
  safe->SetActive(false);
  auto* rect = safe->AddComponent<RectTransform>();
  safe->AddComponent<SafeAreaFitter>();
  safe->SetActive(true);
  ExpectRect(rect->ScreenRect(), {0, 60, 1080, 2240});
  // The fitter is not told of the change; the step lets it pick up the new area.
  Screen::SetSafeArea({80, 0, 920, 2400});
  view.Step();
  ExpectRect(rect->ScreenRect(), {80, 0, 920, 2400});
}

}  // namespace
}  // namespace tl
