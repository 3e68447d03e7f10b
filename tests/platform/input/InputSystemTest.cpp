/*
 * Feeds events into the InputSystem's queue, steps the engine and reads the state that results,
 * partly from the system and partly through the static Input functions. Events take effect in the
 * next Step, where they are handled in the order they were pushed. The pressed, released, down and
 * up flags describe a single frame, while held lasts until a release, a cancel or a loss of focus.
 * Tests therefore push, step and check in turn, and an extra step shows that a flag has cleared.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/EngineTestContext.h"

namespace tl {
namespace {

using T = InputEvent::Type;

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystemTest()
      : input(*ctx.engine().AddSystem(std::make_unique<InputSystem>(), system_order::kInput)) {}

  void Push(const InputEvent& e) { input.Queue().Push(e); }
  // Copies the types of the last step's pointer events in order, so a test can compare the whole
  // sequence, including cancels the system adds itself.
  std::vector<T> EventTypes() const {
    std::vector<T> out;
    for (const InputEvent& e : input.PointerEvents()) out.push_back(e.type);
    return out;
  }

  // Must stay above input: members are built in declaration order, and input refers to a system
  // added through ctx.
  test::EngineTestContext ctx;
  InputSystem& input;
};

TEST_F(InputSystemTest, PointerGoesDownIsHeldAndComesUpOverFrames) {
  Push(InputEvent::PointerDown(0, {100, 200}));
  ctx.Step();
  const PointerState& p = input.Primary();
  EXPECT_TRUE(p.pressed && p.held && !p.released);
  EXPECT_EQ(p.pressPosition, (Vec2{100, 200}));

  // The two moves add (10, 0) and (20, -10), which gives the delta of (30, -10) since the previous
  // frame.
  Push(InputEvent::PointerMove(0, {110, 200}));
  Push(InputEvent::PointerMove(0, {130, 190}));
  ctx.Step();
  EXPECT_TRUE(!input.Primary().pressed && input.Primary().held);
  EXPECT_EQ(input.Primary().position, (Vec2{130, 190}));
  EXPECT_EQ(input.Primary().delta, (Vec2{30, -10})) << "moves within a frame add up";

  ctx.Step();
  EXPECT_EQ(input.Primary().delta, (Vec2{})) << "no movement, no delta";

  Push(InputEvent::PointerUp(0, {130, 190}));
  ctx.Step();
  EXPECT_TRUE(input.Primary().released && !input.Primary().held);
  ctx.Step();
  EXPECT_FALSE(input.Primary().released);
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{130, 190})) << "the last primary touch stays readable";
}

TEST_F(InputSystemTest, PressAndReleaseInOneFrameBothShow) {
  Push(InputEvent::PointerDown(3, {5, 5}));
  Push(InputEvent::PointerUp(3, {5, 5}));
  ctx.Step();
  // A touch that has already ended can still be looked up during the frame of its release.
  const PointerState* p = input.FindPointer(3);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->pressed && p->released && !p->held);
  EXPECT_EQ(EventTypes(), (std::vector<T>{T::PointerDown, T::PointerUp}));
}

TEST_F(InputSystemTest, PrimaryIsTheTouchThatBeganAloneUntilItEnds) {
  Push(InputEvent::PointerDown(0, {10, 10}));
  Push(InputEvent::PointerDown(1, {500, 500}));
  ctx.Step();
  EXPECT_EQ(input.Primary().id, 0);
  EXPECT_EQ(input.Touches().size(), 2u);
  // Touch 1 stays down, so touch 2 does not begin alone and the primary remains the ended touch 0.
  Push(InputEvent::PointerUp(0, {10, 10}));
  ctx.Step();
  Push(InputEvent::PointerDown(2, {20, 20}));
  ctx.Step();
  EXPECT_EQ(input.Primary().id, 0) << "touch 1 was still held when touch 2 began";
  // The order within the frame matters: both old touches are up before touch 4 goes down, so it
  // begins alone and becomes the primary.
  Push(InputEvent::PointerUp(1, {500, 500}));
  Push(InputEvent::PointerUp(2, {20, 20}));
  Push(InputEvent::PointerDown(4, {30, 30}));
  ctx.Step();
  EXPECT_EQ(input.Primary().id, 4);
}

TEST_F(InputSystemTest, AMissedReleaseEndsTheOldPressWithACancel) {
  Push(InputEvent::PointerDown(0, {10, 10}));
  ctx.Step();
  // A second press with the same id and no release between. The system closes the old press with a
  // cancel before it reports the new one, so listeners see each press end.
  Push(InputEvent::PointerDown(0, {300, 300}));
  ctx.Step();
  EXPECT_EQ(EventTypes(), (std::vector<T>{T::PointerCancel, T::PointerDown}));
  EXPECT_EQ(input.Primary().pressPosition, (Vec2{300, 300}));
  Push(InputEvent::PointerUp(7, {1, 1}));
  Push(InputEvent::PointerMove(8, {1, 1}));
  ctx.Step();
  EXPECT_TRUE(EventTypes().empty()) << "touches that never went down are ignored";
}

TEST_F(InputSystemTest, MouseHoverMovesWithoutPressing) {
  Push(InputEvent::PointerMove(kMousePointerId, {40, 50}));
  ctx.Step();
  EXPECT_EQ(input.Mouse().position, (Vec2{40, 50}));
  EXPECT_FALSE(input.Mouse().held);
  Push(InputEvent::PointerDown(kMousePointerId, {40, 50}));
  ctx.Step();
  EXPECT_TRUE(Input::PointerPressed());
  EXPECT_TRUE(input.Touches().empty()) << "the mouse is not a touch";
}

TEST_F(InputSystemTest, KeysGoDownAreHeldAndComeUp) {
  Push(InputEvent::KeyDown(Key::W));
  ctx.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::W) && Input::GetKey(Key::W));
  Push(InputEvent::KeyDown(Key::W));  // a device's key repeat
  ctx.Step();
  EXPECT_TRUE(!Input::GetKeyDown(Key::W) && Input::GetKey(Key::W));
  // W comes up after being held, while Space goes down and up within this one frame and must
  // report both edges.
  Push(InputEvent::KeyUp(Key::W));
  Push(InputEvent::KeyDown(Key::Space));
  Push(InputEvent::KeyUp(Key::Space));
  ctx.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::W) && !Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetKeyDown(Key::Space) && Input::GetKeyUp(Key::Space))
      << "a tap within one frame is not lost";
  EXPECT_FALSE(Input::GetKey(Key::Count));
}

TEST_F(InputSystemTest, LosingFocusLetsGoOfEverythingHeld) {
  Push(InputEvent::KeyDown(Key::D));
  Push(InputEvent::PointerDown(0, {10, 10}));
  Push(InputEvent::ButtonDown(GamepadButton::South));
  Push(InputEvent::Stick({0.7f, 0}));
  ctx.Step();
  // Pausing stands in for the loss of focus. Its releases appear in the next step, as a key up and
  // as a pointer cancel rather than a pointer up; the stick returns to zero.
  ctx.engine().SetAppPaused(true);
  ctx.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::D) && !Input::GetKey(Key::D));
  EXPECT_TRUE(input.Primary().released && input.Primary().cancelled);
  EXPECT_EQ(EventTypes(), (std::vector<T>{T::PointerCancel}));
  EXPECT_FALSE(input.ButtonHeld(GamepadButton::South));
  EXPECT_EQ(input.LeftStick(), (Vec2{}));
}

TEST_F(InputSystemTest, GamepadStickIsClampedAndDisconnectLetsGo) {
  // Each axis is clamped on its own to the range -1 to 1. Scaling the vector to unit length would
  // give about (0.57, -0.82) instead.
  Push(InputEvent::Stick({1.4f, -2}));
  Push(InputEvent::ButtonDown(GamepadButton::Start));
  ctx.Step();
  EXPECT_EQ(Input::GamepadLeftStick(), (Vec2{1, -1}));
  EXPECT_TRUE(Input::GetButtonDown(GamepadButton::Start));
  Push(InputEvent::GamepadLost());
  ctx.Step();
  EXPECT_EQ(Input::GamepadLeftStick(), (Vec2{}));
  EXPECT_TRUE(input.ButtonUp(GamepadButton::Start));
}

TEST(InputWithoutSystem, ReadsAsNoInput) {
  // No InputSystem is added here, so pushes and reads through Input have nothing behind them and
  // must still return.
  test::EngineTestContext ctx;
  LogCapture quiet;
  Input::Push(InputEvent::KeyDown(Key::W));
  ctx.Step();
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(Input::Touches().empty());
}

TEST(KeyNames, EveryKeyAndButtonReadsBackFromItsName) {
  // The round trip also fails if two keys share a name, since a name can give back just one of
  // them. An unknown name yields an empty optional.
  for (size_t i = 0; i < kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
  for (size_t i = 0; i < kGamepadButtonCount; ++i) {
    auto b = static_cast<GamepadButton>(i);
    EXPECT_EQ(GamepadButtonFromName(GamepadButtonName(b)), b) << GamepadButtonName(b);
  }
  EXPECT_EQ(KeyFromName("F11"), Key::F11);
  EXPECT_EQ(KeyFromName("Nope"), std::nullopt);
}

}  // namespace
}  // namespace tl
