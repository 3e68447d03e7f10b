/*
 * Shakes the camera by turning the rig's first child for a set time and then returning it to the
 * identity rotation. Shake keeps the strength of the running shake in _curShakePower and refuses
 * weaker ones; the routine clears it at the end, and so does WhenDisabled.
 */
#include "hero/ShakeCam.h"

#include "game/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"

namespace game {
namespace {

constexpr float kDegreesPerScale = 5;

}  // namespace

void ShakeCam::Describe(tl::Fields<ShakeCam>& f) {
  f.Field("_intensity", &ShakeCam::_intensity)
      .Field("_time", &ShakeCam::_time)
      .Field("_shakeCurve", &ShakeCam::_shakeCurve);
}

void ShakeCam::OnCreate() {
  Instance = this;
  tl::Transform& t = GetTransform();
  if (t.ChildCount() > 0)
    _shakeObject = &t.GetChild(0).GetObject();
  else
    tl::Log::Warning("'{}' has no camera below it to shake", GetObject().Name());
}

void ShakeCam::Shake(float scale, float time) {
  // An equal scale passes and restarts the shake. The idle power is 0, so a negative scale is
  // refused even then.
  if (scale < _curShakePower || !_shakeObject) return;
  StopRoutine(_shakingAnim);
  _time = time;
  _curShakePower = scale;
  _shakingAnim = StartRoutine(Shaking(scale));
}

// A shake cut short by disabling must neither leave the camera tilted nor block later shakes.
void ShakeCam::WhenDisabled() {
  if (_shakeObject) _shakeObject->GetTransform().SetLocalRotation(tl::Quat::Identity());
  _curShakePower = 0;
}

// A curve value of 0.5 is no tilt, -0.5 the full tilt one way and 1.5 the other.
tl::Routine ShakeCam::Shaking(float scale) {
  // A scale of 2 at intensity 1 gives 10 degrees before the settings factor.
  float degrees = scale * kDegreesPerScale * _intensity * GameSettings::ShakeFactor();
  tl::Quat low = tl::Quat::AngleAxis(-degrees, tl::Vec3::Right());
  tl::Quat high = tl::Quat::AngleAxis(degrees, tl::Vec3::Right());
  float t = 0;
  while (t < 1) {
    // A duration of zero or less jumps straight to the end, which avoids the division and still
    // ends the loop.
    t = _time > 0 ? tl::Clamp01(t + tl::Time::DeltaTime() / _time) : 1;
    float blend = (_shakeCurve.Evaluate(t) + 0.5f) * 0.5f;
    if (_shakeObject)
      _shakeObject->GetTransform().SetLocalRotation(tl::Quat::Nlerp(low, high, blend));
    co_await tl::NextFrame();
  }
  if (_shakeObject) _shakeObject->GetTransform().SetLocalRotation(tl::Quat::Identity());
  _curShakePower = 0;
}

}  // namespace game
