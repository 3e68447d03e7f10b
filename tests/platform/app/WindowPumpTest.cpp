/*
 * Pushes SDL events into a real off-screen window and checks what the engine, the input system and
 * the screen make of them once the pump runs a frame. A pushed event waits in SDL's queue until
 * Frames is called, so events pushed together are seen by the same frame. AppWitness records from
 * inside the engine what the pause and quit hooks found, which can't be told from outside
 * afterwards. The last test opens its own pump without the fixture, because the fixture insists on
 * the off-screen driver.
 */
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/RenderSystem.h"

namespace tl::test {
namespace {

using WindowPumpTest = WindowFixture;

// Sees, from inside the frames, what the app pause and quit did and when.
class AppWitness : public Behaviour {
 public:
  // Kept in one struct so that a test can forget the start-up frames with a single assignment of
  // {}.
  struct Seen {
    int pauses = 0, resumes = 0, quits = 0;
    int frames = 0, framesPaused = 0, framesMuted = 0;
    bool drawingAtQuit = false, aliveAtQuit = false;
  };
  void WhenAppPaused(bool paused) override { (paused ? seen.pauses : seen.resumes)++; }
  // Adds each condition as 0 or 1 per frame, so framesPaused against frames tells in which frames
  // it held. Without an audio system the frame counts as not muted.
  void EveryFrame() override {
    seen.frames++;
    seen.framesPaused += Engine::Current().AppPaused();
    AudioSystem* audio = AudioSystem::Find();
    seen.framesMuted += audio && audio->Device().Muted();
  }
  // Looks for the render system and the object's active state during the hook itself, to show that
  // quitting tears nothing down before the game has been told.
  void WhenAppQuits() override {
    seen.quits++;
    seen.drawingAtQuit = Engine::CurrentSystem<RenderSystem>() != nullptr;
    seen.aliveAtQuit = GetObject().ActiveInHierarchy();
  }
  Seen seen;
};

// windowEvent matters only when type is SDL_WINDOWEVENT; the application events leave it at 0.
struct EventSpec {
  Uint32 type;
  Uint8 windowEvent = 0;
};

struct PauseCase {
  const char* name;
  EventSpec away, back;
};

TEST_F(WindowPumpTest, GoingAwayPausesAndMutesInThatFrameAndComingBackResumes) {
  const PauseCase cases[] = {
      {"focus",
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST},
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED}},
      {"minimised",
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED},
       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED}},
      {"background", {SDL_APP_WILLENTERBACKGROUND}, {SDL_APP_DIDENTERFOREGROUND}},
  };
  auto make = [this](EventSpec layout) {
    SDL_Event e = layout.type == SDL_WINDOWEVENT ? WindowEvent(layout.windowEvent) : Of(layout.type);
    return e;
  };
  AudioDeviceSettings silent;
  silent.output = AudioOutput::Silent;
  AudioSystem& audio = AudioSystem::Install(ctx_.engine(), silent);
  auto* witness = SceneObject::Create("Witness")->AddComponent<AppWitness>();
  // Lets the witness and the audio system run a frame before anything is counted.
  Frames();
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // W goes down before the app leaves, so that there is a held key to let go of.
    Push(KeyEvent(SDL_SCANCODE_W, true));
    Frames();
    ASSERT_TRUE(input().KeyHeld(Key::W));
    // Clears the earlier frames, so the counts of 1 below belong to the single frame that handles
    // the event.
    witness->seen = {};

    Push(make(c.away));
    Frames();
    EXPECT_EQ(witness->seen.pauses, 1);
    EXPECT_EQ(witness->seen.framesPaused, 1) << "the frame that saw the event ran paused";
    EXPECT_EQ(witness->seen.framesMuted, 1);
    EXPECT_FALSE(input().KeyHeld(Key::W)) << "what was held is let go in that frame";

    Push(make(c.back));
    Frames();
    EXPECT_EQ(witness->seen.resumes, 1);
    // Unchanged from the frame before: the frame that sees the app come back already runs
    // unpaused.
    EXPECT_EQ(witness->seen.framesPaused, 1);
    EXPECT_FALSE(ctx_.engine().AppPaused());
    EXPECT_FALSE(audio.Device().Muted());
    // Stays queued until the next case runs its first frame, where it is handled ahead of that
    // case's own press of W.
    Push(KeyEvent(SDL_SCANCODE_W, false));
  }
}

TEST_F(WindowPumpTest, StaysPausedUntilEveryReasonToPauseHasGone) {
  // All three arrive in one frame. Restoring takes back only the minimising, so the lost focus
  // alone must keep the app paused.
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Frames();
  EXPECT_TRUE(ctx_.engine().AppPaused()) << "restored but not focused";
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Frames();
  EXPECT_FALSE(ctx_.engine().AppPaused());
}

TEST_F(WindowPumpTest, ClosingTheWindowRunsTheQuitHooksWhileEverythingStillStands) {
  auto* witness = SceneObject::Create("Witness")->AddComponent<AppWitness>();
  Frames();
  witness->seen = {};
  Push(Of(SDL_QUIT));
  // Frames returns how many frames ran: 0 of the 5 asked for, although the quit hook did run.
  EXPECT_EQ(Frames(5), 0) << "no frame runs after the window closed";
  EXPECT_TRUE(ctx_.engine().QuitRequested());
  EXPECT_EQ(witness->seen.quits, 1);
  EXPECT_EQ(witness->seen.frames, 0);
  EXPECT_TRUE(witness->seen.drawingAtQuit);
  EXPECT_TRUE(witness->seen.aliveAtQuit);
}

TEST_F(WindowPumpTest, MouseArrivesInScreenPixelsCountedFromTheBottomLeft) {
  // SDL counts y from the top and the engine from the bottom, so 200 down becomes height - 200.
  const float height = static_cast<float>(window().DrawableSize().height);
  Push(MouseButton(true, 100, 200));
  Frames();
  EXPECT_TRUE(input().Mouse().pressed);
  EXPECT_EQ(input().Mouse().position, Vec2(100, height - 200));

  // Motion and release share a frame; the release must be reported at the new place.
  Push(MouseMotion(300, 900));
  Push(MouseButton(false, 300, 900));
  Frames();
  EXPECT_TRUE(input().Mouse().released);
  EXPECT_EQ(input().Mouse().position, Vec2(300, height - 900));

  Push(MouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
  Frames();
  EXPECT_FALSE(input().Mouse().pressed) << "only the left button presses";
}

TEST_F(WindowPumpTest, EachFingerIsOnePointerWithTheLowestFreeId) {
  Vec2 size{static_cast<float>(window().DrawableSize().width),
            static_cast<float>(window().DrawableSize().height)};
  // SDL gives finger positions as fractions of the window, from the top left. A y of 0.25
  // therefore lands at three quarters of the height, and a y of 1 at 0, the bottom edge.
  Push(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 7002, 0.5f, 1.0f));
  Frames();
  ASSERT_EQ(input().Touches().size(), 2u);
  ASSERT_TRUE(input().FindPointer(0) && input().FindPointer(1));
  EXPECT_EQ(input().FindPointer(0)->position, Vec2(size.x * 0.25f, size.y * 0.75f));
  EXPECT_EQ(input().FindPointer(1)->position, Vec2(size.x * 0.5f, 0));
  // Fingers must not pass for the mouse as well, or one touch would count twice.
  EXPECT_FALSE(input().Mouse().held);

  // The lifted finger is still there in this frame, marked as released. Its id 0 is free for the
  // next finger, while 7002 keeps id 1 although the finger before it has gone.
  Push(Finger(SDL_FINGERMOTION, 7001, 0.3f, 0.25f));
  Push(Finger(SDL_FINGERUP, 7001, 0.3f, 0.25f));
  Frames();
  EXPECT_TRUE(input().FindPointer(0)->released);
  Push(Finger(SDL_FINGERDOWN, 7003, 0.1f, 0.1f));
  Frames();
  ASSERT_TRUE(input().FindPointer(0));
  EXPECT_TRUE(input().FindPointer(0)->pressed) << "the freed id is used again";
  EXPECT_TRUE(input().FindPointer(1)->held);
}

TEST_F(WindowPumpTest, KeysGoByTheirPlaceOnTheKeyboardAndRepeatsAreNoPresses) {
  Push(KeyEvent(SDL_SCANCODE_A, true));
  Push(KeyEvent(SDL_SCANCODE_SPACE, true));
  Frames();
  EXPECT_TRUE(input().KeyDown(Key::A));
  EXPECT_TRUE(input().KeyDown(Key::Space));
  // SDL marks the events it sends for a key kept down with a non-zero repeat. Such an event must
  // leave A held without reporting a new press.
  SDL_Event repeat = KeyEvent(SDL_SCANCODE_A, true);
  repeat.key.repeat = 1;
  Push(repeat);
  Push(KeyEvent(SDL_SCANCODE_SPACE, false));
  Frames();
  EXPECT_FALSE(input().KeyDown(Key::A));
  EXPECT_TRUE(input().KeyHeld(Key::A));
  EXPECT_TRUE(input().KeyUp(Key::Space));
}

TEST_F(WindowPumpTest, F11AndAltEnterToggleFullscreenWithoutReachingTheGame) {
  struct Toggle {
    const char* name;
    SDL_Scancode code;
    Uint16 mod;
    Key key;
  };
  const Toggle toggles[] = {{"F11", SDL_SCANCODE_F11, KMOD_NONE, Key::F11},
                            {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, Key::Enter}};
  const WindowSize windowed = window().DrawableSize();
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.name);
    // The first round goes to fullscreen and the second comes back. Key down and key up are pushed
    // for the same frame, and the pair must toggle just once.
    for (bool expectFullscreen : {true, false}) {
      Push(KeyEvent(t.code, true, t.mod));
      Push(KeyEvent(t.code, false, t.mod));
      Frames();
      EXPECT_EQ(window().Fullscreen(), expectFullscreen);
      EXPECT_FALSE(input().KeyDown(t.key));
      // The screen size and safe area have to match the new window within the same frame, or the
      // game would lay itself out for the old size.
      WindowSize pixels = window().DrawableSize();
      EXPECT_EQ(Screen::Width(), pixels.width);
      EXPECT_EQ(Screen::Height(), pixels.height);
      EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, pixels.width, pixels.height));
    }
    EXPECT_EQ(window().DrawableSize(), windowed) << "back at the windowed size";
  }
  // The same key as in the second toggle but without Alt, to show that the modifier decides who
  // gets it.
  Push(KeyEvent(SDL_SCANCODE_RETURN, true));
  Frames();
  EXPECT_TRUE(input().KeyDown(Key::Enter)) << "Enter without Alt is the game's";
  EXPECT_FALSE(window().Fullscreen());
}

TEST_F(WindowPumpTest, ResizedWindowIsRememberedAtQuitAndOpensAtThatSizeNextTime) {
  // Resizes the window through SDL itself, behind the back of the pump, which has to pick up the
  // new size in its next frame.
  SDL_SetWindowSize(SDL_GetWindowFromID(window().Id()), 600, 800);
  Frames();
  EXPECT_EQ(Screen::Size(), Vec2(600, 800));
  // The size is read from the preferences only after the quit has been handled.
  Push(Of(SDL_QUIT));
  Frames();
  EXPECT_EQ(Prefs::GetInt(Window::kWidthKey), 600);
  EXPECT_EQ(Prefs::GetInt(Window::kHeightKey), 800);

  std::string whyNot;
  // No size is given, so the stored 600 by 800 is used.
  std::unique_ptr<Window> next = Window::Open(AppOptions{}, whyNot);
  ASSERT_TRUE(next) << whyNot;
  EXPECT_EQ(next->Size(), (WindowSize{600, 800}));
  AppOptions given;
  given.windowWidth = 400;
  given.windowHeight = 700;
  // This flag marks the size as asked for, which puts it ahead of the stored one.
  given.windowSizeGiven = true;
  next = Window::Open(given, whyNot);
  ASSERT_TRUE(next) << whyNot;
  EXPECT_EQ(next->Size(), (WindowSize{400, 700})) << "the command line wins";
}

TEST_F(WindowPumpTest, PluggedGamepadDrivesTheStickAndButtonsUntilItIsPulled) {
  // SDL drops pad input while no window has keyboard focus, which an off-screen one never gets.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_TRUE(pad) << SDL_GetError();
  // Gives the pump a frame to notice the new pad before its controls are moved.
  Frames();

  // SDL's vertical axis grows downwards, so -32767 must arrive as +1. Both axes at full travel
  // give (1, 1), not shortened to length one.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away: up
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  Frames();
  EXPECT_EQ(input().LeftStick(), Vec2(1, 1));
  EXPECT_TRUE(input().ButtonHeld(GamepadButton::South));

  // The stick is still pushed to (1, 1), so (-1, 0) shows that the d-pad replaces it and isn't
  // added to it.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  Frames();
  EXPECT_EQ(input().LeftStick(), Vec2(-1, 0)) << "a held d-pad steers";
  EXPECT_TRUE(input().ButtonHeld(GamepadButton::DPadLeft));

  // The pad is pulled with its stick pushed and button A still down; no release is sent, so the
  // input system has to clear them itself.
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  Frames();
  EXPECT_EQ(input().LeftStick(), Vec2());
  EXPECT_FALSE(input().ButtonHeld(GamepadButton::South));
  // Hints hold for the whole process, so this one is put back for the tests that follow.
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST(WindowOpenTest, WithoutAUsableDisplayTheRunGoesOnHeadlessWithOneLogLine) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string kept = before ? before : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EngineTestContext ctx;
  // Starts after the engine context is built, so that only lines logged from here on are counted.
  LogCapture log;
  std::unique_ptr<WindowPump> pump = WindowPump::Open(ctx.engine(), AppOptions{});
  // Restored before the checks, since a failed ASSERT would leave the test early. A variable that
  // was not set is removed again, not left empty.
  if (before)
    setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(pump);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("running headless"), std::string::npos) << log.Lines()[0].text;
  // A failed open must leave no render system behind in the engine, which then runs without
  // drawing.
  EXPECT_FALSE(ctx.engine().GetSystem<RenderSystem>());
}

}  // namespace
}  // namespace tl::test
