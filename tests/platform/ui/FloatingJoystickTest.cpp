/*
 * Checks how a floating joystick turns touch, keys and a gamepad stick into one direction, and
 * when it shows its visuals and raises its pressed and released events. JoystickScene lays out the
 * touch area, base, knob and an overlapping button, and counts the events. Tests queue input on
 * view.script() and step frames to play it, then compare the output with the finger's offset from
 * the base centre divided by the radius. The on-screen stick shows only while touch is the source
 * in charge.
 */
#include <gtest/gtest.h>

#include "ViewTestContext.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"

namespace tl {
namespace {

using test::RectSpec;
using test::ViewTestContext;
using Source = FloatingJoystick::Source;

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// The stick covers the lower half of the screen; its background is 300 wide (a radius of
// 150 pixels at the reference size). A pause button sits over the area's bottom right corner.
struct JoystickScene {
  JoystickScene() {
    SceneObject& root = canvas->GetObject();
    Image* area =
        ViewTestContext::MakeImage("Area", root, {{0, 0}, {1, 0.5f}, {0, 0}, {}, {0.5f, 0.5f}});
    // The area draws nothing visible but still receives the presses that start the stick.
    area->color = Color::Clear();
    stick = area->GetObject().AddComponent<FloatingJoystick>();
    base = ViewTestContext::MakeImage("Base", area->GetObject(),
                                      {{0, 0}, {0, 0}, {300, 300}, {}, {0.5f, 0.5f}})
               ->GetRectTransform();
    knob = ViewTestContext::MakeImage("Knob", base->GetObject(),
                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {}, {0.5f, 0.5f}})
               ->GetRectTransform();
    stick->background = base;
    stick->handle = knob;
    // Made after the area, so it lies on top of it. It covers x 880 to 1080 and y 0 to 200, where
    // a press must go to the button and not to the stick.
    Image* pause =
        ViewTestContext::MakeImage("Pause", root, {{1, 0}, {1, 0}, {200, 200}, {}, {1, 0}});
    pause->GetObject().AddComponent<Button>();
    pressed = stick->OnPressed.Subscribe([this] { ++pressCount; });
    released = stick->OnReleased.Subscribe([this] { ++releaseCount; });
  }
  Vec2 BaseCenter() { return base->ScreenRect().Center(); }
  Vec2 KnobCenter() { return knob->ScreenRect().Center(); }

  // The order matters: canvas is made from view, and the connections come last so that they are
  // destroyed before the view.
  ViewTestContext view;
  Canvas* canvas = view.MakeCanvas();
  FloatingJoystick* stick;
  RectTransform* base;
  RectTransform* knob;
  int pressCount = 0, releaseCount = 0;
  Connection pressed, released;
};

class FloatingJoystickTest : public ::testing::Test, public JoystickScene {};

TEST_F(FloatingJoystickTest, APressPlacesItUnderTheFingerAndReleaseHidesIt) {
  view.Step();
  EXPECT_FALSE(base->GetObject().ActiveSelf()) << "hidden until pressed";
  EXPECT_EQ(FloatingJoystick::Current(), stick);
  view.script().Press({300, 400});
  view.Step();
  EXPECT_TRUE(stick->VisualsShown());
  EXPECT_TRUE(base->GetObject().ActiveSelf());
  ExpectNear(BaseCenter(), {300, 400});
  ExpectNear(KnobCenter(), {300, 400});
  EXPECT_EQ(stick->Direction(), (Vec2{}));
  view.script().Release();
  view.Step();
  EXPECT_FALSE(base->GetObject().ActiveSelf());
  EXPECT_EQ(stick->ActiveSource(), Source::None);
}

TEST_F(FloatingJoystickTest, TheHandleFollowsTheFingerAndTheOutputIsItsShareOfTheRadius) {
  // The finger ends 75 pixels right of the press, and 75 / 150 gives 0.5.
  view.script().Press({300, 400}).MoveTo({375, 400});
  view.Step(2);
  ExpectNear(KnobCenter(), {375, 400});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-4f);
  view.script().MoveTo({300, 300});
  view.Step();
  ExpectNear(stick->Direction(), {0, -100.0f / 150});
}

TEST_F(FloatingJoystickTest, PastTheRadiusTheBaseIsDraggedAlong) {
  // The finger ends 450 pixels from the press. The base stays at most 150 behind it, so its centre
  // has moved 300, from x 300 to 600, and the output stays at full length.
  view.script().Press({300, 400}).MoveTo({750, 400}, 3);
  view.Step(4);
  ExpectNear(stick->Direction(), {1, 0});
  ExpectNear(BaseCenter(), {600, 400}, 1e-2f);
  ExpectNear(KnobCenter(), {750, 400}, 1e-2f);
  // Coming back, the centre is where the base was dragged to, not the first press.
  view.script().MoveTo({600, 400});
  view.Step();
  ExpectNear(stick->Direction(), {0, 0});
}

TEST_F(FloatingJoystickTest, WithinTheDeadZoneTheOutputIsZero) {
  // Pairs of the finger's offset as a share of the radius and the expected output. Past the dead
  // zone the share comes through unchanged: 0.16 gives 0.16 and is not rescaled to start from
  // zero.
  const std::pair<float, float> cases[] = {{0.1f, 0}, {0.14f, 0}, {0.16f, 0.16f}, {0.6f, 0.6f}};
  view.script().Press({300, 400});
  view.Step();
  for (auto [share, expected] : cases) {
    view.script().MoveTo({300, 400 + 150 * share});
    view.Step();
    EXPECT_NEAR(stick->Vertical(), expected, 1e-4f) << share;
  }
  stick->deadZone = 0.7f;
  view.script().MoveTo({300, 400 + 150 * 0.65f});
  view.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{}));
}

TEST_F(FloatingJoystickTest, PressesOutsideItsAreaOrOnTheHudAboveItDoNotMoveIt) {
  // The first tap is above y 960, where the area ends; the second hits the middle of the pause
  // button. Each tap takes two frames.
  view.script().Tap({300, 1400}).Tap({980, 100});
  view.Step(4);
  EXPECT_EQ(pressCount, 0);
  EXPECT_FALSE(stick->VisualsShown());
}

TEST_F(FloatingJoystickTest, TheRadiusScalesWithTheCanvas) {
  Screen::SetSize(540, 960);
  view.script().Press({200, 200}).MoveTo({275, 200});
  view.Step(2);
  ExpectNear(stick->Direction(), {1, 0});  // 75 pixels are the whole radius at half scale
}

TEST_F(FloatingJoystickTest, KeysDriveTheSameOutputsWithTheVisualsHidden) {
  view.script().KeyDown(Key::D);
  view.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{1, 0}));
  EXPECT_EQ(stick->ActiveSource(), Source::Keys);
  view.script().KeyDown(Key::Up);
  view.Step();
  // Two keys at once would give a vector of length 1.41, so the diagonal is normalized to about
  // (0.71, 0.71).
  ExpectNear(stick->Direction(), Vec2{1, 1}.Normalized());
  view.script().KeyUp(Key::D).KeyUp(Key::Up);
  view.Step(2);
  EXPECT_EQ(stick->Direction(), (Vec2{}));
  EXPECT_FALSE(stick->VisualsShown());
}

TEST_F(FloatingJoystickTest, TheLastSourceUsedDrivesTheStick) {
  view.script().Press({300, 400}).MoveTo({300, 475});  // touch: up at half
  view.Step(2);
  view.script().KeyDown(Key::A);
  view.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{-1, 0})) << "the key pressed last takes over";
  EXPECT_FALSE(stick->VisualsShown()) << "the on-screen stick hides while keys drive";
  // Key A is still held here. Taking over depends on fresh input, not on the other source having
  // stopped.
  view.script().MoveTo({300, 550});
  view.Step();
  ExpectNear(stick->Direction(), {0, 1});
  EXPECT_TRUE(stick->VisualsShown()) << "moving the finger takes it back";
  view.script().KeyUp(Key::A).KeyDown(Key::S);
  view.Step(2);
  EXPECT_EQ(stick->Direction(), (Vec2{0, -1}));
  // The finger has not moved since (300, 550), so its direction has to come from where it still
  // rests, 150 pixels above the press.
  view.script().KeyUp(Key::S);
  view.Step();
  // With the keys let go the finger still held drives again.
  ExpectNear(stick->Direction(), {0, 1});
  view.script().Release();
  view.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{}));
}

TEST_F(FloatingJoystickTest, TheGamepadStickDrivesItPastTheDeadZone) {
  // This tilt has a length of about 0.11, inside the dead zone; the next one, about 0.67, passes
  // through unscaled.
  view.script().SetStick({0.1f, 0.05f});
  view.Step();
  EXPECT_EQ(stick->Direction(), (Vec2{}));
  view.script().SetStick({0.6f, -0.3f});
  view.Step();
  ExpectNear(stick->Direction(), {0.6f, -0.3f});
  EXPECT_EQ(stick->ActiveSource(), Source::Gamepad);
  // The gamepad stick is still tilted, yet the new press takes over, and with the finger at the
  // centre the output is zero.
  view.script().Press({300, 400});
  view.Step();
  EXPECT_EQ(stick->ActiveSource(), Source::Touch);
  EXPECT_EQ(stick->Direction(), (Vec2{}));
}

TEST_F(FloatingJoystickTest, PressedIsRaisedOncePerPress) {
  view.script().Press({300, 400}).MoveTo({500, 300}, 10).Release();
  view.Step(12);
  EXPECT_EQ(pressCount, 1);
  EXPECT_EQ(releaseCount, 1);
  // The last argument here is the finger's index. Finger 1 comes and goes while the first one
  // holds, so only the first one's press and release are counted.
  view.script().Press({300, 400}).Press({700, 300}, 1).Release(1).Release();
  view.Step(4);
  EXPECT_EQ(pressCount, 2) << "a second finger does not press again";
  EXPECT_EQ(releaseCount, 2);
  view.script().HoldKey(Key::W, 3);
  view.Step(5);
  EXPECT_EQ(pressCount, 3) << "starting to push keys counts as a press";
  EXPECT_EQ(releaseCount, 3);
}

// Reads the stick in EveryFrame, as the hero's controller does.
class StickReader : public Behaviour {
 public:
  void EveryFrame() override {
    if (FloatingJoystick* j = FloatingJoystick::Current()) seen.push_back(j->Horizontal());
  }
  std::vector<float> seen;
};

TEST_F(FloatingJoystickTest, BehavioursSeeTheStickOfTheSameFrame) {
  auto* reader = SceneObject::Create("Hero")->AddComponent<StickReader>();
  view.script().Press({300, 400}).MoveTo({450, 400});
  view.Step(2);
  // One entry per frame: 0 at the press, then 150 / 150 = 1 after the move. If the stick were
  // updated after the behaviours ran, the second entry would still be 0.
  EXPECT_EQ(reader->seen, (std::vector<float>{0, 1}));
}

TEST_F(FloatingJoystickTest, HidingTheStickMidPressZeroesItAndTheReleaseIsHarmless) {
  view.script().Press({300, 400}).MoveTo({450, 400});
  view.Step(2);
  // No step follows before the checks: deactivating has to clear the direction and Current() at
  // once.
  stick->GetObject().SetActive(false);
  EXPECT_EQ(stick->Direction(), (Vec2{}));
  EXPECT_EQ(FloatingJoystick::Current(), nullptr);
  view.script().Release();
  view.Step();
  // Hiding the stick raises no release event, and neither does the finger lifting afterwards.
  EXPECT_EQ(releaseCount, 0);
  stick->GetObject().SetActive(true);
  view.Step();
  EXPECT_FALSE(stick->VisualsShown());
}

}  // namespace
}  // namespace tl
