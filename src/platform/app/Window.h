#pragma once
// The game's window: a portrait, resizable window with a GL context, fullscreen on request,
// aware of high-DPI displays (positions come in window points, drawing is in drawable pixels).
// Its windowed size is remembered in the preference store and restored on the next run.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/Vec.h"

namespace tl {

class GlContext;
struct AppOptions;

struct WindowSize {
  int width = 0, height = 0;
  constexpr bool operator==(const WindowSize&) const = default;
};

class Window {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kWidthKey = "windowWidth";
  static constexpr const char* kHeightKey = "windowHeight";
  static constexpr WindowSize kMinimumSize{180, 320};

  // Null, with the reason in `whyNot`, when no window can be made here.
  static std::unique_ptr<Window> Open(const AppOptions& options, std::string& whyNot);
  // The size to open at: the command line's, else the remembered one, else the default; scaled
  // down, keeping its shape, to fit `room` (the display's usable area).
  static WindowSize InitialSize(const AppOptions& options, std::optional<WindowSize> remembered,
                                WindowSize room);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GlContext& Context() { return *context_; }
  uint32_t Id() const;
  WindowSize Size() const;  // points
  WindowSize DrawableSize() const;
  // Drawable pixels per window point on each axis (2 on a typical high-DPI display).
  Vec2 PixelsPerPoint() const;
  int RefreshRate() const;

  bool Fullscreen() const;
  // Desktop fullscreen; leaving it goes back to the last windowed size.
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
  bool Minimized() const;

  // Keeps Screen at the drawable size; on a desktop the safe area is all of it.
  void SyncScreen();
  // A resize is remembered once the size has held still for a moment, so that dragging an edge
  // does not write the preference file every frame.
  void SizeChanged(Clock::time_point now);
  void RememberSettledSize(Clock::time_point now);
  // Remembers a pending size at once (the app is quitting).
  void RememberSize();

 private:
  Window() = default;
  bool Windowed() const;

  std::unique_ptr<GlContext> context_;
  WindowSize windowed_;  // to go back to from fullscreen
  WindowSize synced_;    // what Screen was last given
  std::optional<Clock::time_point> sizeChangedAt_;
};

}  // namespace tl
