/*
 * Drives the engine from a window: Run waits for the next frame's time, drains SDL's events, steps
 * the engine and records what the work cost. Handle keeps application events, window events and
 * shortcuts for itself and hands the rest to SdlInput, whose Flush closes the batch. Three flags,
 * for focus, minimized and background, together decide whether the app is paused. Open builds the
 * pump and installs its systems before returning it, because the overlay and TakeScreenshot rely
 * on render_ being set.
 */
#include "platform/app/WindowPump.h"

#include <SDL.h>

#include "platform/app/AppOptions.h"
#include "platform/app/QuitSignal.h"
#include "platform/app/ScreenshotSystem.h"
#include "platform/app/SdlInput.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/FrameCost.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/Renderer.h"

namespace tl {

std::unique_ptr<WindowPump> WindowPump::Open(Engine& engine, const AppOptions& options) {
  std::string whyNot;
  std::unique_ptr<Window> window = Window::Open(options, whyNot);
  if (!window) {
    Log::Warning("No window can be opened here ({}); running headless", whyNot);
    return nullptr;
  }
  std::unique_ptr<WindowPump> pump(new WindowPump(engine, std::move(window)));
  pump->Install(options);
  return pump;
}

WindowPump::WindowPump(Engine& engine, std::unique_ptr<Window> window)
    : engine_(engine), window_(std::move(window)), input_(std::make_unique<SdlInput>()) {}

WindowPump::~WindowPump() = default;

void WindowPump::Install(const AppOptions& options) {
  render_ =
      engine_.AddSystem(std::make_unique<RenderSystem>(window_->Context()), system_order::kRender);
  // The callback holds `this`, so the pump has to be alive whenever the render system calls it.
  render_->SetOverlay([this](UiRenderer& ui) {
    if (!overlay_.Visible()) return;
    // Gather runs while the arguments are evaluated, before Draw starts, which puts the world's
    // lines beneath the panel.
    overlay_.Draw(ui, WindowDebugOverlay::Gather(engine_, render_->GetRenderer().Stats()),
                  window_->PixelsPerPoint().y, TargetFrameRate());
  });
  if (!options.screenshotDir.empty())
    engine_.AddSystem(
        std::make_unique<ScreenshotSystem>(*render_, options.screenshotDir,
                                           ScreenshotSystem::IntervalFromEnvironment()),
        ScreenshotSystem::kOrder);
  WindowSize size = window_->Size(), pixels = window_->DrawableSize();
  Log::Info("Window {}x{} ({}x{} pixels{}), {}", size.width, size.height, pixels.width,
            pixels.height, window_->Fullscreen() ? ", fullscreen" : "",
            window_->Context().Description());
}

// The first that applies wins: the minimized rate, the game's own, the display's, then 60. A game
// that sets 0 runs at 144 on a 144 Hz display.
int WindowPump::TargetFrameRate() const {
  if (minimized_) return kMinimizedFrameRate;
  if (int game = engine_.Clock().targetFrameRate; game > 0) return game;
  int display = window_->RefreshRate();
  return display > 0 ? display : 60;
}

// A negative count runs until something asks to quit. The result counts only frames the engine
// completed.
long WindowPump::Run(long frames) {
  using Clock = FrameLimiter::Clock;
  limiter_ = FrameLimiter();  // the time spent loading before is no frame's
  long n = 0;
  while ((frames < 0 || n < frames) && !engine_.QuitRequested()) {
    float frameSeconds = limiter_.WaitForNextFrame(TargetFrameRate());
    // Taken after the wait, so the work time covers events and the frame but not the idling of the
    // limiter.
    Clock::time_point workStart = Clock::now();
    PumpEvents();
    // Asked again because the events just handled may have requested the quit; the engine then
    // gets no further frame.
    if (QuitSignal::Forward(engine_) || engine_.QuitRequested()) break;
    engine_.Frame(frameSeconds);
    // Code running in the frame asks for fullscreen through Screen, and the window follows here.
    if (Screen::Fullscreen() != window_->Fullscreen()) window_->SetFullscreen(Screen::Fullscreen());
    float workSeconds = std::chrono::duration<float>(Clock::now() - workStart).count();
    overlay_.RecordFrame(frameSeconds, workSeconds);
    FrameCost::Record(workSeconds);
    ++n;
  }
  window_->RememberSize();  // a resize the last moments of the run made
  return n;
}

void WindowPump::PumpEvents() {
  SDL_Event e;
  while (!engine_.QuitRequested() && SDL_PollEvent(&e)) Handle(e);
  // Flushed after the loop, so that many axis events in one batch become at most one stick event.
  if (InputSystem* input = engine_.GetSystem<InputSystem>()) input_->Flush(input->Queue());
  // Checked every frame, because no event tells that a resize has stopped.
  window_->RememberSettledSize(FrameLimiter::Clock::now());
}

bool WindowPump::TakeScreenshot(const std::string& path) {
  return ScreenshotSystem::TakeNow(*render_, path);
}

void WindowPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // Saved here as well as at the end of Run, since a terminating app may not get that far.
      window_->RememberSize();
      engine_.Quit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Either event of the pair sets the flag, and the second one just sets it again.
      background_ = true;
      UpdatePause();
      return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      UpdatePause();
      return;
    case SDL_WINDOWEVENT:
      WindowEvent(e.window);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A key used as a shortcut stops here and does not reach the game.
      if (Shortcut(e.key)) return;
      break;
    default:
      break;
  }
  if (InputSystem* input = engine_.GetSystem<InputSystem>())
    input_->Translate(e, Mapping(), input->Queue());
}

void WindowPump::WindowEvent(const SDL_WindowEvent& e) {
  if (e.windowID != window_->Id()) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A new size has no bearing on the pause, so this case returns without reaching UpdatePause.
      window_->SizeChanged(FrameLimiter::Clock::now());
      return;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      window_->SyncScreen();
      return;
    default:
      return;
  }
  UpdatePause();
}

// Paused at once, in the frame the window goes away, so the game can save and mute before the
// system may stop the process.
void WindowPump::UpdatePause() { engine_.SetAppPaused(!focused_ || minimized_ || background_); }

bool WindowPump::Shortcut(const SDL_KeyboardEvent& key) {
  SDL_Scancode code = key.keysym.scancode;
  bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  bool fullscreen = code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT));
  bool overlay = code == SDL_SCANCODE_F3;
  if (!fullscreen && !overlay) return false;
  // Only the first press acts, or holding the key would keep toggling. F3 and F11 are still
  // claimed on repeats and releases, so the game does not see a release without its press.
  if (key.type == SDL_KEYDOWN && !key.repeat) {
    if (fullscreen) {
      window_->ToggleFullscreen();
      // Screen gets the state the window really ended up in. If it kept the old value, the
      // comparison in Run would undo the toggle after the next frame.
      Screen::SetFullscreen(window_->Fullscreen());
    }
    if (overlay) overlay_.Toggle();
  }
  return true;
}

// Built afresh for each event, so pointer events that follow a resize in the same batch already
// use the new size.
PointerMapping WindowPump::Mapping() const {
  WindowSize pixels = window_->DrawableSize();
  return {window_->PixelsPerPoint(),
          {static_cast<float>(pixels.width), static_cast<float>(pixels.height)}};
}

}  // namespace tl
