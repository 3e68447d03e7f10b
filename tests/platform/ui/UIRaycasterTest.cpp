#include <gtest/gtest.h>

#include "ViewTestContext.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"

namespace tl {
namespace {

using test::kFill;
using test::RectSpec;
using test::ViewTestContext;

// A full-screen backdrop, a panel over its lower half holding two overlapping cards (the
// second drawn over the first); the first has a badge in its top left corner and a tag poking
// out of its top right corner under the second. All at the reference size.
class UIRaycasterTest : public ::testing::Test {
 protected:
  UIRaycasterTest() {
    backdrop = ViewTestContext::MakeImage("Backdrop", canvas->GetObject(), kFill);
    panel = ViewTestContext::MakeImage("Panel", canvas->GetObject(),
                                       {{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0.5f}});
    first = ViewTestContext::MakeImage("First", panel->GetObject(),
                                       {{0, 0}, {0, 0}, {400, 400}, {100, 100}, {0, 0}});
    second = ViewTestContext::MakeImage("Second", panel->GetObject(),
                                        {{0, 0}, {0, 0}, {400, 400}, {300, 300}, {0, 0}});
    badge = ViewTestContext::MakeImage("Badge", first->GetObject(),
                                       {{0, 1}, {0, 1}, {100, 100}, {0, 0}, {0, 1}});
    tag = ViewTestContext::MakeImage("Tag", first->GetObject(),
                                     {{1, 1}, {1, 1}, {100, 100}, {0, 0}, {0, 0}});
  }

  std::string At(Vec2 p) {
    Graphic* g = UIRaycaster::TopGraphicAt(p);
    return g ? g->GetObject().Name() : "nothing";
  }

  ViewTestContext view;
  Canvas* canvas = view.MakeCanvas();
  Image *backdrop, *panel, *first, *second, *badge, *tag;
};

TEST_F(UIRaycasterTest, TheTopMostGraphicTakesThePress) {
  const std::pair<Vec2, const char*> cases[] = {
      {{150, 150}, "First"},
      {{450, 450}, "Second"},  // overlap: the later sibling lies over the
                               // earlier
      {{650, 650}, "Second"},
      {{900, 200}, "Panel"},
      {{540, 1500}, "Backdrop"},
      {{150, 450}, "Badge"},   // a child lies over its parent
      {{550, 550}, "Second"},  // and under its parent's later siblings
  };
  for (auto [point, name] : cases) EXPECT_EQ(At(point), name) << point.x << "," << point.y;
}

TEST_F(UIRaycasterTest, OnlyActiveEnabledRaycastTargetsCount) {
  second->raycastTarget = false;
  EXPECT_EQ(At({650, 650}), "Panel");
  first->SetEnabled(false);
  EXPECT_EQ(At({150, 150}), "Panel");
  EXPECT_EQ(At({550, 550}), "Tag") << "with Second no target, what lies under it counts";
  EXPECT_EQ(At({150, 450}), "Badge") << "a disabled parent graphic leaves its children";
  first->GetObject().SetActive(false);
  EXPECT_EQ(At({150, 450}), "Panel") << "an inactive parent hides its children";
  panel->GetObject().SetActive(false);
  EXPECT_EQ(At({900, 200}), "Backdrop");
  backdrop->GetObject().AddComponent<Text>();  // labels do not take presses by default
  backdrop->raycastTarget = false;
  EXPECT_EQ(At({540, 1500}), "nothing");
}

TEST_F(UIRaycasterTest, AGroupThatDoesNotBlockLetsPressesThrough) {
  auto* group = panel->GetObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(At({450, 450}), "Backdrop");
  group->interactable = false;
  group->blocksRaycasts = true;
  EXPECT_EQ(At({450, 450}), "Second") << "not interactable still blocks; the handler decides";
  group->SetEnabled(false);
  group->blocksRaycasts = false;
  EXPECT_EQ(At({450, 450}), "Second") << "a disabled group has no say";
}

TEST_F(UIRaycasterTest, CanvasesAreTriedFromTheHighestSortingOrder) {
  Canvas* popup = view.MakeCanvas("Popup");
  Image* window = ViewTestContext::MakeImage("Window", popup->GetObject(), kFill);
  EXPECT_EQ(At({450, 450}), "Window");
  popup->sortingOrder = -1;
  EXPECT_EQ(At({450, 450}), "Second");
  window->GetTransform().SetLocalScale({0, 0, 0});
  popup->sortingOrder = 1;
  EXPECT_EQ(At({450, 450}), "Second") << "a window scaled to nothing takes no presses";
}

}  // namespace
}  // namespace tl
