/*
 * Plays a HUD loaded from a fixture template through automation commands and checks that its
 * widgets react as they would to a player. A click takes effect while its command is handled,
 * whereas the joystick is held from command to command and moves as frames are stepped.
 */
#include <gtest/gtest.h>

#include "platform/app/AutomationServer.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Register.h"
#include "platform/ui/ViewSystems.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

class AutomationUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterViewTypes();
    Resources::SetAssetsDir(TL_FIXTURES_DIR "/automation");
    Screen::SetSize(1080, 1920);
    view = InstallViewSystems(ctx.engine());
    hud = Instantiate(TemplateRef("Prefabs/Hud"));
    // A fatal failure in SetUp keeps gtest from running the test body, which uses hud without
    // checking it.
    ASSERT_NE(hud, nullptr);
    server = std::make_unique<AutomationServer>(ctx.engine(), &view.input->Script());
    ctx.Step();
  }
  test::EngineTestContext ctx;
  ViewSystems view{};
  SceneObject* hud = nullptr;
  std::unique_ptr<AutomationServer> server;
};

TEST_F(AutomationUiTest, ClicksAButtonByPathUnlessItIsHidden) {
  int clicks = 0;
  Connection c = hud->FindChild("Pause")->GetComponent<Button>()->OnClick.Subscribe([&] { ++clicks; });
  // No frame is stepped before the count is read, so the subscriber has to run inside Handle.
  EXPECT_EQ(server->Handle(R"({"cmd":"click","path":"Hud/Pause"})"), R"({"ok":true})");
  EXPECT_EQ(clicks, 1);
  hud->FindChild("Pause")->SetActive(false);
  EXPECT_NE(server->Handle(R"({"cmd":"click","path":"Hud/Pause"})").find("hidden"),
            std::string::npos);
  EXPECT_NE(server->Handle(R"({"cmd":"click","path":"Hud/Stick"})").find("has no button"),
            std::string::npos);
  // Still one: neither the hidden button nor the object without a button fired anything.
  EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationUiTest, JoystickIsHeldLikeAFingerAndReleased) {
  FloatingJoystick* stick = FloatingJoystick::Current();
  ASSERT_NE(stick, nullptr);
  int presses = 0;
  Connection c = stick->OnPressed.Subscribe([&] { ++presses; });
  server->Handle(R"({"cmd":"joystick","x":1,"y":0})");
  server->Handle(R"({"cmd":"step","frames":3})");
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 0.02f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 0.02f);
  // Sent without a release in between, so it moves the stick that is already held.
  server->Handle(R"({"cmd":"joystick","x":0,"y":-0.5})");
  server->Handle(R"({"cmd":"step","frames":2})");
  EXPECT_NEAR(stick->Vertical(), -0.5f, 0.05f);
  EXPECT_EQ(presses, 1) << "moving the held stick is one press";
  server->Handle(R"({"cmd":"joystick_release"})");
  server->Handle(R"({"cmd":"step","frames":2})");
  // Exactly zero, not merely near it as in the checks above: a released stick has no direction
  // left.
  EXPECT_EQ(stick->Direction().Length(), 0.0f);
}

}  // namespace
}  // namespace tl
