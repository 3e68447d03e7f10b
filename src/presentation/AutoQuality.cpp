#include "presentation/AutoQuality.h"

#include "game/GameSettings.h"
#include "platform/core/Time.h"

namespace game {
namespace {
constexpr float kSlowShare = 1.25f;  // of the target frame time
}

void AutoQuality::Describe(tl::Fields<AutoQuality>& f) {
  f.Field("_windowSeconds", &AutoQuality::_windowSeconds)
      .Field("_settleSeconds", &AutoQuality::_settleSeconds);
}

tl::QualityLevel AutoQuality::Next(tl::QualityLevel current, float averageSeconds,
                                   int targetFps) {
  if (targetFps <= 0 || current == tl::QualityLevel::Low) return current;
  if (averageSeconds <= kSlowShare / static_cast<float>(targetFps)) return current;
  return current == tl::QualityLevel::High ? tl::QualityLevel::Medium : tl::QualityLevel::Low;
}

void AutoQuality::EveryFrame() {
  if (GameSettings::Get(Setting::Quality) != static_cast<int>(Quality::Automatic)) return;
  float dt = tl::Time::UnscaledDeltaTime();
  _elapsed += dt;
  if (_elapsed < _settleSeconds) return;
  _windowTime += dt;
  ++_windowFrames;
  if (_windowTime < _windowSeconds) return;
  float average = _windowTime / static_cast<float>(_windowFrames);
  tl::RenderQuality::SetLevel(Next(tl::RenderQuality::Level(), average, tl::Time::TargetFrameRate()));
  _windowTime = 0;
  _windowFrames = 0;
}

}  // namespace game
