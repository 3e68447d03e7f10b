/*
 * Judges each window against the target frame time, moving the level at most one step and counting
 * the windows in a row that leave room.
 */
#include "presentation/QualityGovernor.h"

#include <algorithm>

namespace game {

using tl::QualityLevel;

void QualityGovernor::Follow(QualityLevel level) {
  if (level == level_) return;
  level_ = level;
  fastWindows_ = 0;
}

QualityLevel QualityGovernor::Observe(const Window& window, int targetFps) {
  if (targetFps <= 0) return level_;
  const float period = 1.0f / static_cast<float>(targetFps);
  ++windowsSinceStepUp_;
  // At 60 frames per second the period is about 16.7 ms: frames above 20.8 ms step down, and work
  // below 10 ms counts as room.
  if (window.frameSeconds > kSlowShare * period) {
    if (level_ != QualityLevel::Low) StepDown();
    return level_;
  }
  bool room = window.workSeconds >= 0 && window.workSeconds < kRoomShare * period;
  fastWindows_ = room ? fastWindows_ + 1 : 0;
  if (fastWindows_ >= patience_ && level_ != QualityLevel::High) StepUp();
  return level_;
}

void QualityGovernor::StepDown() {
  level_ = level_ == QualityLevel::High ? QualityLevel::Medium : QualityLevel::Low;
  fastWindows_ = 0;
  // Early regrets raise the patience from 3 to 6, 12 and at most 24, and it is never lowered
  // again.
  if (windowsSinceStepUp_ <= kRegretWindows) patience_ = std::min(patience_ * 2, kMaxPatience);
}

void QualityGovernor::StepUp() {
  level_ = level_ == QualityLevel::Low ? QualityLevel::Medium : QualityLevel::High;
  fastWindows_ = 0;
  windowsSinceStepUp_ = 0;
}

}  // namespace game
