#include "ui/PingPongScaler.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

constexpr float kPeakScale = 1.2f;
constexpr float kHalfPulse = 1.0f;
constexpr int kAutoHideLoops = 6;

}  // namespace

void PingPongScaler::Describe(tl::Fields<PingPongScaler>& f) {
  f.Field("_autoHide", &PingPongScaler::_autoHide);
}

void PingPongScaler::WhenEnabled() {
  _restScale = GetTransform().LocalScale();
  _pulse = tl::Tweens::Scale(GetTransform(), kPeakScale, kHalfPulse)
               .SetEase(tl::Ease::InBack)
               .SetLoops(_autoHide ? kAutoHideLoops : -1, tl::LoopType::Yoyo);
  if (_autoHide) _pulse.OnComplete([this] { GetObject().SetActive(false); });
}

// Hidden halfway through a pulse, the object must not come back at an odd size.
void PingPongScaler::WhenDisabled() {
  _pulse.Kill();
  GetTransform().SetLocalScale(_restScale);
}

}  // namespace game
