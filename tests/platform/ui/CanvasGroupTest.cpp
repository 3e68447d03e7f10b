/*
 * Checks how CanvasGroup settings combine from an object up through its ancestors, and in which
 * order a canvas lists its graphics for drawing.
 */
#include <gtest/gtest.h>

#include "ViewTestContext.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace tl {
namespace {

using test::kFill;
using test::ViewTestContext;

TEST(CanvasGroupTest, AlphaAndInteractableMultiplyDownTheHierarchy) {
  ViewTestContext view;
  Canvas* canvas = view.MakeCanvas();
  Image* panel = ViewTestContext::MakeImage("Panel", canvas->GetObject(), kFill);
  Image* icon = ViewTestContext::MakeImage("Icon", panel->GetObject(), kFill);
  icon->color = Color(1, 0, 0, 0.8f);
  auto* outer = canvas->GetObject().AddComponent<CanvasGroup>();
  auto* inner = panel->GetObject().AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  // The icon's own 0.8 times 0.5 from each group gives 0.2. Only alpha is scaled, so red stays 1.
  EXPECT_FLOAT_EQ(icon->DrawColor().a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(icon->DrawColor().r, 1);
  inner->SetEnabled(false);
  // AlphaAt leaves out the icon's own 0.8, and a disabled group does not count, so just the outer
  // 0.5 remains.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(icon->GetObject()), 0.5f);

  EXPECT_TRUE(CanvasGroup::InteractableAt(icon->GetObject()));
  outer->interactable = false;
  inner->SetEnabled(true);
  EXPECT_FALSE(CanvasGroup::InteractableAt(icon->GetObject()))
      << "an inner group cannot make up for an outer one";
}

TEST(CanvasDrawOrder, ParentsFirstThenChildrenInOrder) {
  ViewTestContext view;
  Canvas* canvas = view.MakeCanvas();
  Image* a = ViewTestContext::MakeImage("A", canvas->GetObject(), kFill);
  Image* a1 = ViewTestContext::MakeImage("A1", a->GetObject(), kFill);
  Image* b = ViewTestContext::MakeImage("B", canvas->GetObject(), kFill);
  Image* hidden = ViewTestContext::MakeImage("Hidden", b->GetObject(), kFill);
  hidden->GetObject().SetActive(false);
  // A1 comes before B because a subtree is finished before the next sibling starts. The inactive
  // Hidden is left out.
  EXPECT_EQ(canvas->GraphicsInDrawOrder(), (std::vector<Graphic*>{a, a1, b}));
}

}  // namespace
}  // namespace tl
