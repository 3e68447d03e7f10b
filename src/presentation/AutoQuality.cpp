/*
 * Sums unscaled frame times and measured work into a window while the setting is Automatic. When
 * the window is full, the averages go to the governor, the level it returns is applied, and the
 * sums start again from zero.
 */
#include "presentation/AutoQuality.h"

#include "game/GameSettings.h"
#include "platform/core/Time.h"
#include "platform/render/FrameCost.h"

namespace game {

void AutoQuality::Describe(tl::Fields<AutoQuality>& f) {
  f.Field("_windowSeconds", &AutoQuality::_windowSeconds)
      .Field("_settleSeconds", &AutoQuality::_settleSeconds);
}

void AutoQuality::EveryFrame() {
  if (GameSettings::Get(Setting::Quality) != static_cast<int>(Quality::Automatic)) return;
  float dt = tl::Time::UnscaledDeltaTime();
  _elapsed += dt;
  if (_elapsed < _settleSeconds) return;
  _windowTime += dt;
  ++_windowFrames;
  // A negative value means the frame's work was not measured, so it adds nothing to the sum.
  if (float work = tl::FrameCost::LastWorkSeconds(); work >= 0) {
    _windowWork += work;
    ++_measuredFrames;
  }
  if (_windowTime < _windowSeconds) return;
  QualityGovernor::Window window{_windowTime / static_cast<float>(_windowFrames)};
  // Every frame of the window must have been measured, or the average says nothing.
  if (_measuredFrames == _windowFrames)
    window.workSeconds = _windowWork / static_cast<float>(_measuredFrames);
  // The level may have been set elsewhere since the last window, so the governor takes it over
  // before judging.
  _governor.Follow(tl::RenderQuality::Level());
  tl::RenderQuality::SetLevel(_governor.Observe(window, tl::Time::TargetFrameRate()));
  ResetWindow();
}

void AutoQuality::ResetWindow() {
  _windowTime = 0;
  _windowWork = 0;
  _windowFrames = 0;
  _measuredFrames = 0;
}

}  // namespace game
