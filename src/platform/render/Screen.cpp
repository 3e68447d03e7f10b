/*
 * Keeps the screen's size, density, safe area and fullscreen flag in one shared state, with a
 * version that tells readers when the layout values were set again.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace tl {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  Rect safeArea{0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight};
  bool fullscreen = false;
  uint32_t version = 0;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
Rect Screen::SafeArea() { return State().safeArea; }
uint32_t Screen::Version() { return State().version; }

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  // At least one pixel each way, so dividing by the size never divides by zero.
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.safeArea = Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
  ++s.version;
}

void Screen::SetDpi(float dpi) {
  State().dpi = dpi > 0 ? dpi : kDefaultDpi;
  ++State().version;
}

void Screen::SetSafeArea(Rect area) {
  ScreenState& s = State();
  Vec2 min{std::clamp(area.XMin(), 0.0f, static_cast<float>(s.width)),
           std::clamp(area.YMin(), 0.0f, static_cast<float>(s.height))};
  // The lower bound is the clamped minimum, so the area cannot turn inside out: x from 1200 to
  // 1300 on a 1080 wide screen becomes an empty strip at 1080.
  Vec2 max{std::clamp(area.XMax(), min.x, static_cast<float>(s.width)),
           std::clamp(area.YMax(), min.y, static_cast<float>(s.height))};
  s.safeArea = Rect::MinMax(min, max);
  ++s.version;
}

bool Screen::Fullscreen() { return State().fullscreen; }
void Screen::SetFullscreen(bool on) { State().fullscreen = on; }

void Screen::ResetToDefaults() {
  // The version must keep rising through the reset; starting again at 0 could match a number a
  // layout already holds.
  uint32_t version = State().version;
  State() = ScreenState{};
  State().version = version + 1;
}

}  // namespace tl
