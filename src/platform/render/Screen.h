#pragma once
// The output surface: size in pixels, density and the safe area left by notches and cut-outs.
// The windowed app sets these from its window; headless runs keep a 1080x1920 portrait phone.
#include <cstdint>

#include "platform/math/Rect.h"

namespace tl {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 160;

  static int Width();
  static int Height();
  static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
  // A new size also resets the safe area to the full screen; set the safe area after it.
  static void SetSize(int width, int height);
  static float Dpi();
  static void SetDpi(float dpi);
  // In pixels, origin bottom-left.
  static Rect SafeArea();
  // Clipped to the screen.
  static void SetSafeArea(Rect area);
  // Bumped on every change, so layouts can tell when to refit.
  static uint32_t Version();
  // Fullscreen as the game asked for it; the windowed app follows the request at the end of
  // the frame and reports its own changes (F11) back here.
  static bool Fullscreen();
  static void SetFullscreen(bool on);
  static void ResetToDefaults();
};

}  // namespace tl
