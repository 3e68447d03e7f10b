#pragma once
// Saves screenshots of a run into a folder as PNG files, when the trigger says so. It runs just
// before drawing and asks the renderer to keep the frame it is about to draw, so a picture costs
// a read-back and no extra drawing.
#include <string>

#include "platform/app/ScreenshotTrigger.h"
#include "platform/core/EngineSystem.h"

namespace tl {

class RenderSystem;

class ScreenshotSystem : public EngineSystem {
 public:
  static constexpr int kOrder = system_order::kRender - 1;
  static constexpr double kDefaultInterval = 10;
  // Seconds between timed pictures (0: none), when set.
  static constexpr const char* kIntervalVariable = "TRACKLAYER_SCREENSHOT_INTERVAL";

  // The folder is made if it is missing.
  ScreenshotSystem(RenderSystem& render, std::string folder, double intervalSeconds);
  // The interval from kIntervalVariable, else the default.
  static double IntervalFromEnvironment();
  // Draws the current frame and saves it now, without showing it; false when it is not saved.
  static bool TakeNow(RenderSystem& render, const std::string& path);

  void Present() override;
  int Taken() const { return taken_; }

 private:
  RenderSystem& render_;
  std::string folder_;
  ScreenshotTrigger trigger_;
  bool usable_ = true;
  int taken_ = 0;
};

}  // namespace tl
