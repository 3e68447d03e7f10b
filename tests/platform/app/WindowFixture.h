#pragma once
// A real window through SDL's off-screen driver (GL by EGL, no display needed), with the engine's
// input system, events pushed the way SDL would deliver them, and frames run through the pump.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/app/AppOptions.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPump.h"
#include "platform/input/InputSystem.h"
#include "platform/store/Prefs.h"
#include "support/EngineTestContext.h"

namespace tl::test {

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the off-screen driver leaves the event queue to the test: a display adds its own.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Prefs::DeleteAll();
    input_ = ctx_.engine().AddSystem(std::make_unique<InputSystem>(), system_order::kInput);
    Open();
  }

  // Subclasses set options_ first when they need other ones.
  void Open() {
    pump_ = WindowPump::Open(ctx_.engine(), options_);
    if (!pump_) GTEST_SKIP() << "SDL's off-screen driver cannot make a GL window here";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  Window& window() { return pump_->GetWindow(); }
  InputSystem& input() { return *input_; }

  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window().Id();
    e.window.event = what;
    return e;
  }
  static SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }
  SDL_Event KeyEvent(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window().Id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.keysym.mod = mod;
    return e;
  }
  SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window().Id();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window().Id();
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = window().Id();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  long Frames(long n = 1) { return pump_->Run(n); }

  AppOptions options_;
  std::unique_ptr<WindowPump> pump_;  // outlives the engine, as in the app
  EngineTestContext ctx_;
  InputSystem* input_ = nullptr;
};

}  // namespace tl::test
