#pragma once
// Frames with a window: real frame times at the target frame rate, the window's events handed
// to the engine (input into the input queue, focus and background to the app pause, closing to
// Quit), drawing after each frame, F11 or Alt+Enter for fullscreen and F3 for the overlay.
// Under the automation protocol the server runs the frames instead and window events are not
// read, so that such runs stay reproducible; the window still draws and takes screenshots.
// The pump must outlive the engine it is opened on, whose drawing uses its window.
#include <memory>
#include <string>

#include "platform/app/FrameLimiter.h"
#include "platform/app/WindowDebugOverlay.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace tl {

class Engine;
class RenderSystem;
class SdlInput;
class Window;
struct AppOptions;
struct PointerMapping;

class WindowPump {
 public:
  // While minimised the game draws at this rate at most.
  static constexpr int kMinimizedFrameRate = 10;

  // Opens the window and installs drawing (and the screenshots of --screenshot-dir) into the
  // engine. Null, after one log line, when no window can be made here: the run goes on headless.
  static std::unique_ptr<WindowPump> Open(Engine& engine, const AppOptions& options);
  ~WindowPump();
  WindowPump(const WindowPump&) = delete;
  WindowPump& operator=(const WindowPump&) = delete;

  // Runs until `frames` have run (-1: no limit) or the app quits; returns the frames run.
  long Run(long frames);
  // Hands every waiting window event to the engine.
  void PumpEvents();
  // The frame as it stands, drawn and saved as PNG (the automation protocol's screenshot).
  bool TakeScreenshot(const std::string& path);
  // The frame rate the pump holds: the game's target, else the display's refresh rate.
  int TargetFrameRate() const;

  Window& GetWindow() { return *window_; }
  RenderSystem& Render() { return *render_; }
  WindowDebugOverlay& Overlay() { return overlay_; }

 private:
  WindowPump(Engine& engine, std::unique_ptr<Window> window);
  void Install(const AppOptions& options);
  void Handle(const SDL_Event& event);
  void WindowEvent(const SDL_WindowEvent& event);
  // True when the key is the window's own (fullscreen, overlay) rather than the game's.
  bool Shortcut(const SDL_KeyboardEvent& key);
  void UpdatePause();
  PointerMapping Mapping() const;

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SdlInput> input_;
  RenderSystem* render_ = nullptr;
  WindowDebugOverlay overlay_;
  FrameLimiter limiter_;
  bool focused_ = true;
  bool minimized_ = false;
  bool background_ = false;
};

}  // namespace tl
