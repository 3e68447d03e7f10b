// Interface trees as designers write them: loaded from a template, instantiated, laid out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ViewTestContext.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Register.h"

namespace tl {
namespace {

using test::ViewTestContext;

// Gives the button something to call: Describe publishes Add by name, which is how text in a
// template can reach a C++ member. The count then shows both that the call arrived and which
// argument it carried.
class Purse : public Behaviour {
 public:
  int coins = 0;
  void Add(int n) { coins += n; }
  static void Describe(Fields<Purse>& f) { f.Method("Add", &Purse::Add); }
};

// Refs are paths from the root of this tree, and one may point to an object listed further down,
// as the button's does to Purse. The canvas matches height alone, so one scale applies to both
// axes. The button's argument is text and has to become the int that Add takes.
constexpr const char* kHud = R"({
  "name": "Hud",
  "components": [{"type": "Canvas", "matchWidthOrHeight": 1}],
  "children": [
    {"name": "Stick",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
       {"type": "Image", "color": "#00000000"},
       {"type": "FloatingJoystick", "background": {"ref": "Stick/Base"},
        "handle": {"ref": "Stick/Base/Knob"}, "deadZone": 0.2}],
     "children": [
       {"name": "Base",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                        "sizeDelta": [300, 300]}, {"type": "Image"}],
        "children": [{"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
    {"name": "Coins",
     "components": [
       {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
        "anchoredPosition": [-20, -20], "sizeDelta": [200, 100]},
       {"type": "Image", "fillMethod": "Radial360", "fillAmount": 0.5},
       {"type": "Button", "calls": [{"target": {"ref": "Purse"}, "component": "ViewDataPurse",
                                     "method": "Add", "argument": "2"}]}]},
    {"name": "Purse", "components": [{"type": "ViewDataPurse"}]},
    {"name": "Eye", "components": [{"type": "Camera", "isMain": true, "fieldOfView": 40,
                                    "viewport": {"x": 0, "y": 0, "width": 0.5, "height": 1},
                                    "clear": "DepthOnly"}]}
  ]
})";

class ViewDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterViewTypes();
    // The template names this type, so it must be registered before the file is loaded.
    Types::Component<Purse>("ViewDataPurse");
    std::filesystem::path dir = std::filesystem::path(TL_BINARY_DIR) / "view-data";
    std::filesystem::create_directories(dir / "Resources/Prefabs");
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before the template is loaded.
    std::ofstream(dir / "Resources/Prefabs/Hud.json") << kHud;
    Resources::SetAssetsDir(dir.string());
  }
  ViewTestContext view;
};

TEST_F(ViewDataTest, ATemplatedHudLaysOutAndWorks) {
  Screen::SetSize(1080, 2400);
  LoadReport report;
  // Loading with a report first tells a mistake in the data apart from a failure to instantiate.
  ASSERT_NE(Resources::LoadTemplate("Prefabs/Hud", report), nullptr);
  ASSERT_TRUE(report.Ok()) << report.Problems().front().ToString();
  SceneObject* hud = Instantiate(TemplateRef("Prefabs/Hud"));
  ASSERT_NE(hud, nullptr);

  auto* coins = hud->FindChild("Coins")->GetComponent<RectTransform>();
  // The reference height is 1920, so 2400 / 1920 = 1.25 pixels to a canvas unit.
  float s = 1.25f;  // matching the height of a 2400 pixel tall screen
  Rect r = coins->ScreenRect();
  // The pivot sits on the anchor in the top right corner, so the offset of -20 units puts the
  // edges 25 pixels in, at 1055 and 2375.
  EXPECT_NEAR(r.XMax(), 1080 - 20 * s, 1e-2f);
  EXPECT_NEAR(r.YMax(), 2400 - 20 * s, 1e-2f);
  EXPECT_NEAR(r.width, 200 * s, 1e-2f);
  EXPECT_EQ(coins->GetObject().GetComponent<Image>()->fillMethod, FillMethod::Radial360);

  view.script().Tap(r.Center());
  view.Step(2);
  EXPECT_EQ(hud->FindChild("Purse")->GetComponent<Purse>()->coins, 2);

  auto* stick = hud->FindChild("Stick")->GetComponent<FloatingJoystick>();
  EXPECT_EQ(stick->background.Get(), hud->FindChild("Stick/Base")->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(stick->deadZone, 0.2f);
  // The base is 300 units wide, so 150 units, or 187.5 pixels, is half its width: enough for a
  // full deflection, well past the dead zone.
  view.script().Press({400, 400}).MoveTo({400 + 150 * s, 400});
  view.Step(2);
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4f);

  Camera* eye = Camera::Main();
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->clear, CameraClear::DepthOnly);
  // The camera's viewport takes half the screen's width and all its height: 540 by 2400 pixels.
  EXPECT_FLOAT_EQ(eye->Aspect(), 540.0f / 2400.0f);
}

}  // namespace
}  // namespace tl
