#pragma once
// Chooses the automatic drawing quality from windows of a couple of seconds of frame timings.
// One window whose frames take clearly longer than the target frame rate allows steps down one
// level at once. Stepping up waits for several windows in a row whose work (without the frame
// limiter's wait) leaves room for the costlier level; a step up that has to be taken back soon
// after doubles that wait, so a machine on the edge settles at the lower level instead of
// flickering between the two.
#include "platform/render/RenderQuality.h"

namespace game {

class QualityGovernor {
 public:
  // Averages over one window. A negative work time means none was measured (headless): the
  // governor then never steps up.
  struct Window {
    float frameSeconds;
    float workSeconds = -1;
  };

  static constexpr float kSlowShare = 1.25f;  // of the target frame time: step down
  static constexpr float kRoomShare = 0.6f;   // of the target frame time: room to step up
  static constexpr int kPatience = 3;         // fast windows in a row before a step up
  static constexpr int kMaxPatience = 24;
  static constexpr int kRegretWindows = 3;    // a step down this soon after a step up

  explicit QualityGovernor(tl::QualityLevel level = tl::QualityLevel::High) : level_(level) {}

  tl::QualityLevel Level() const { return level_; }
  // The level chosen elsewhere (the settings, a launch); keeps what was learnt of the machine.
  void Follow(tl::QualityLevel level);
  // Takes one window's timings and returns the level to draw at from now on.
  tl::QualityLevel Observe(const Window& window, int targetFps);

 private:
  void StepDown();
  void StepUp();

  tl::QualityLevel level_;
  int fastWindows_ = 0;
  int patience_ = kPatience;
  int windowsSinceStepUp_ = kRegretWindows + 1;
};

}  // namespace game
