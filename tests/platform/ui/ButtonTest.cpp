/*
 * Drives a Button through scripted pointer input and checks when a click is raised, which colour
 * shows and what the click runs. Input is queued on view.script() and takes effect only as
 * view.Step() advances frames, so a test steps through its whole queue before it checks the
 * outcome. ButtonScene builds the canvas and counts clicks through a listener, while the tests of
 * bound calls use Click() directly and need no pointer.
 */
#include <gtest/gtest.h>

#include "ViewTestContext.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace tl {
namespace {

using test::kFill;
using test::ViewTestContext;

class Tally : public Behaviour {
 public:
  int count = 0;
  void Add(int n) { count += n; }
  static void Describe(Fields<Tally>& f) { f.Method("Add", &Tally::Add); }
};

// A button of 300x200 centred at (540, 960) with a label, over a backdrop.
struct ButtonScene {
  ButtonScene() {
    ViewTestContext::MakeImage("Backdrop", canvas->GetObject(), kFill);
    Image* image = ViewTestContext::MakeImage(
        "Play", canvas->GetObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {}, {0.5f, 0.5f}});
    button = image->GetObject().AddComponent<Button>();
    label = ViewTestContext::MakeImage("Label", image->GetObject(), kFill)
                ->GetObject()
                .AddComponent<Text>();
    clicks = button->OnClick.Subscribe([this] { ++clicked; });
  }

  // Members are built in this order: canvas comes from view, so view must stay ahead of it.
  // Destruction runs in reverse, so the clicks connection goes before the view.
  ViewTestContext view;
  Canvas* canvas = view.MakeCanvas();
  Button* button;
  Text* label;
  int clicked = 0;
  Connection clicks;
};

class ButtonTest : public ::testing::Test, public ButtonScene {};

TEST_F(ButtonTest, ClicksOnReleaseOverItself) {
  view.script().Press({540, 960});
  view.Step();
  EXPECT_EQ(clicked, 0) << "a press alone does not click";
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(button->Tint(), button->pressedColor);
  EXPECT_TRUE(view.ui().IsPressOnUI(0));
  view.script().MoveTo({600, 1000}, 3).Release();
  view.Step(4);
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(button->IsPressed());
}

// The button spans y 860 to 1060, so 1400 is off it and (560, 950) is on it again. Leaving the
// button does not end the press: the pointer's place at release decides.
TEST_F(ButtonTest, ReleaseElsewhereDoesNotClickUnlessDraggedBack) {
  view.script().Press({540, 960}).MoveTo({540, 1400}, 2);
  view.Step(3);
  EXPECT_FALSE(button->IsPressed()) << "off the button it shows as not pressed";
  view.script().Release();
  view.Step();
  EXPECT_EQ(clicked, 0);

  view.script().Press({540, 960}).MoveTo({540, 1400}).MoveTo({560, 950}).Release();
  view.Step(4);
  EXPECT_EQ(clicked, 1);
}

TEST_F(ButtonTest, APressThatBeganElsewhereDoesNotClick) {
  view.script().Press({540, 1500}).MoveTo({540, 960}).Release();
  view.Step(3);
  EXPECT_EQ(clicked, 0);
}

TEST(ButtonNotInteractable, NeverClicks) {
  struct Case {
    const char* name;
    // Null marks the case that acts later, turning the button off between the step with the press
    // and the step with the release.
    std::function<void(ButtonScene&)> block;
  };
  const Case cases[] = {
      {"button off", [](ButtonScene& t) { t.button->interactable = false; }},
      {"group above not interactable",
       [](ButtonScene& t) {
         t.canvas->GetObject().AddComponent<CanvasGroup>()->interactable = false;
       }},
      {"turned off during the press", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene per case keeps a disabled button or an added group from carrying over into the
    // next one.
    ButtonScene t;
    if (c.block) c.block(t);
    t.view.script().Press({540, 960});
    t.view.Step();
    EXPECT_TRUE(t.view.ui().IsPressOnUI(0)) << "the press still belongs to the interface";
    if (!c.block) t.button->interactable = false;
    t.view.script().Release();
    t.view.Step();
    EXPECT_EQ(t.clicked, 0);
    EXPECT_FALSE(t.button->Click());
    // In the group case the button's own flag is still true, so the tint has to follow the
    // combined state.
    EXPECT_EQ(t.button->Tint(), t.button->disabledColor);
  }
}

TEST_F(ButtonTest, ANonInteractablePanelOverTheButtonSwallowsThePress) {
  // Created last under the canvas, the cover lies over the button and takes its presses.
  Image* cover = ViewTestContext::MakeImage("Cover", canvas->GetObject(), kFill);
  Button* coverButton = cover->GetObject().AddComponent<Button>();
  coverButton->interactable = false;
  view.script().Tap({540, 960});
  view.Step(2);
  EXPECT_EQ(clicked, 0);
  cover->GetObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  view.script().Tap({540, 960});
  view.Step(2);
  EXPECT_EQ(clicked, 1) << "a cover that does not block lets the press through";
}

TEST_F(ButtonTest, LosingFocusMidPressDoesNotClick) {
  view.script().Press({540, 960});
  view.Step();
  // No release is scripted: the pause alone has to end the press.
  view.engine().SetAppPaused(true);
  view.Step();
  EXPECT_EQ(clicked, 0);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, APressOnItsLabelReachesTheButton) {
  label->raycastTarget = true;
  view.script().Tap({540, 960});
  view.Step(2);
  EXPECT_EQ(clicked, 1);
}

TEST_F(ButtonTest, CallsBoundInDataRunAfterTheListeners) {
  Types::Component<Tally>("ButtonTestTally");
  SceneObject* counter = SceneObject::Create("Counter");
  auto* tally = counter->AddComponent<Tally>();
  button->calls.push_back({counter, "ButtonTestTally", "Add", "5"});
  // Starting at -1 tells a listener that never ran from one that ran and read 0.
  int seenByListener = -1;
  Connection c = button->OnClick.Subscribe([&] { seenByListener = tally->count; });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(tally->count, 5);
  EXPECT_EQ(seenByListener, 0);

  LogCapture log;
  // The first entry runs again and takes count from 5 to 10. The unknown method is logged, and
  // Click still returns true.
  button->calls.push_back({counter, "ButtonTestTally", "Missing", ""});
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(tally->count, 10) << "a broken binding does not stop the good ones";
  EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(ButtonTest, AButtonDestroyedByItsOwnClickIsSafe) {
  // Once this has run, button dangles, so the rest of the test reads only clicked.
  Connection c =
      button->OnClick.Subscribe([&] { view.engine().DestroyImmediate(&button->GetObject()); });
  view.script().Tap({540, 960});
  view.Step(2);
  EXPECT_EQ(clicked, 1);
  view.script().Tap({540, 960});
  view.Step(2);
  EXPECT_EQ(clicked, 1);
}

}  // namespace
}  // namespace tl
