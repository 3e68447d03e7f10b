/*
 * Opens the SDL window with its GL context, keeps Screen informed of its size and stores its
 * windowed size in the preferences. Two units are in play: SDL's window sizes and the stored ones
 * are in points, while Screen gets drawable pixels. A resize passes through SizeChanged, which
 * updates Screen and notes the time; RememberSettledSize, called regularly, writes the size once
 * it has settled, and RememberSize writes a pending one at once.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/app/AppOptions.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlContext.h"
#include "platform/store/Prefs.h"

namespace tl {
namespace {

constexpr auto kSettleTime = std::chrono::milliseconds(500);
constexpr float kDesktopPointsPerInch = 96;

// Has to run before the video subsystem starts, because SDL reads the DPI hints while it sets up
// the Windows driver.
void SetHints() {
  // One touch is one pointer: neither device may pretend to be the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Window sizes in points and a drawable in real pixels on Windows too.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

// Both keys are needed; a width without a height counts as nothing remembered.
std::optional<WindowSize> Remembered() {
  if (!Prefs::HasKey(Window::kWidthKey) || !Prefs::HasKey(Window::kHeightKey)) return std::nullopt;
  return WindowSize{Prefs::GetInt(Window::kWidthKey), Prefs::GetInt(Window::kHeightKey)};
}

// Where a window can go; none for the off-screen driver, whose display is a made-up one.
WindowSize Room() {
  SDL_Rect r{};
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((driver && std::strcmp(driver, "offscreen") == 0) || SDL_GetDisplayUsableBounds(0, &r) != 0)
    return {};
  return {r.w, r.h};
}

}  // namespace

// A 600x1200 window in a 1000x900 room gets a fit of 0.75 and opens at 450x900; the 1.0 in the
// minimum keeps small windows from being enlarged. The smallest size is applied before the fit, so
// a smaller room still wins. A room with no area means no limit.
WindowSize Window::InitialSize(const AppOptions& options, std::optional<WindowSize> remembered,
                               WindowSize room) {
  WindowSize size{options.windowWidth, options.windowHeight};
  if (!options.windowSizeGiven && remembered) size = *remembered;
  size.width = std::max(size.width, kMinimumSize.width);
  size.height = std::max(size.height, kMinimumSize.height);
  if (room.width <= 0 || room.height <= 0) return size;
  float fit = std::min({1.0f, static_cast<float>(room.width) / size.width,
                        static_cast<float>(room.height) / size.height});
  return {static_cast<int>(std::floor(size.width * fit)),
          static_cast<int>(std::floor(size.height * fit))};
}

std::unique_ptr<Window> Window::Open(const AppOptions& options, std::string& whyNot) {
  SetHints();
  // Checked here, so that a machine without a display says so in one line.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // From here the Window answers for the video subsystem: if no context can be made, returning
  // null destroys it, and its destructor quits video.
  std::unique_ptr<Window> window(new Window());
  WindowSize size = InitialSize(options, Remembered(), Room());
  GlContextOptions gl;
  gl.width = size.width;
  gl.height = size.height;
  gl.visible = true;
  gl.resizable = true;
  window->context_ = GlContext::Create(gl);
  // OpenGL is tried first and OpenGL ES second, with the same size and flags.
  if (!window->context_) {
    gl.api = GraphicsApi::OpenGLES;
    window->context_ = GlContext::Create(gl);
  }
  if (!window->context_) {
    whyNot = "neither an OpenGL 3.3 nor an OpenGL ES 3.0 context can be made";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->context_->Window(), kMinimumSize.width, kMinimumSize.height);
  // Taken before going fullscreen, so that leaving fullscreen has a size to go back to.
  window->windowed_ = window->Size();
  if (options.fullscreen) window->SetFullscreen(true);
  Screen::SetFullscreen(options.fullscreen);
  window->SyncScreen();
  return window;
}

Window::~Window() {
  // The context goes first, while the video subsystem its window depends on is still running.
  context_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Screen::ResetToDefaults();
}

uint32_t Window::Id() const { return SDL_GetWindowID(context_->Window()); }

WindowSize Window::Size() const {
  WindowSize s;
  SDL_GetWindowSize(context_->Window(), &s.width, &s.height);
  return s;
}

WindowSize Window::DrawableSize() const {
  return {context_->DrawableWidth(), context_->DrawableHeight()};
}

Vec2 Window::PixelsPerPoint() const {
  WindowSize points = Size(), pixels = DrawableSize();
  // A window without area would divide by zero below, so it counts as one pixel per point.
  if (points.width <= 0 || points.height <= 0) return {1, 1};
  return {static_cast<float>(pixels.width) / points.width,
          static_cast<float>(pixels.height) / points.height};
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  // 0 stands for an unknown rate; WindowPump::TargetFrameRate then falls back to 60.
  if (SDL_GetWindowDisplayMode(context_->Window(), &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool Window::Fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so desktop fullscreen is recognised too.
  return (SDL_GetWindowFlags(context_->Window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::Minimized() const {
  return (SDL_GetWindowFlags(context_->Window()) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::Windowed() const {
  Uint32 flags = SDL_GetWindowFlags(context_->Window());
  return (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0;
}

void Window::SetFullscreen(bool on) {
  if (on == Fullscreen()) return;
  SDL_Window* w = context_->Window();
  SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Some drivers keep the fullscreen size after leaving it.
  if (!on) SDL_SetWindowSize(w, windowed_.width, windowed_.height);
  SyncScreen();
}

void Window::SyncScreen() {
  WindowSize pixels = DrawableSize();
  // An empty drawable is skipped, so Screen keeps its last usable size.
  if (pixels == synced_ || pixels.width <= 0 || pixels.height <= 0) return;
  synced_ = pixels;
  Screen::SetSize(pixels.width, pixels.height);
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(context_->Window());
  // When SDL cannot tell the DPI it is estimated: 2 pixels per point gives 96 * 2 = 192.
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
    dpi = kDesktopPointsPerInch * PixelsPerPoint().y;
  Screen::SetDpi(dpi);
}

void Window::SizeChanged(Clock::time_point now) {
  SyncScreen();
  // Fullscreen, maximized and minimized sizes update Screen but are not kept as the windowed size.
  if (!Windowed()) return;
  windowed_ = Size();
  // Each further change moves this time forward, so the settling wait starts again while an edge
  // is dragged.
  sizeChangedAt_ = now;
}

void Window::RememberSettledSize(Clock::time_point now) {
  if (sizeChangedAt_ && now - *sizeChangedAt_ >= kSettleTime) RememberSize();
}

void Window::RememberSize() {
  if (!sizeChangedAt_) return;
  // Clearing the time marks the size as written, so calling this again before another resize
  // writes nothing.
  sizeChangedAt_.reset();
  Prefs::SetInt(kWidthKey, windowed_.width);
  Prefs::SetInt(kHeightKey, windowed_.height);
}

}  // namespace tl
