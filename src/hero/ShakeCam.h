#pragma once
// Tilts the camera (the rig's first child) back and forth about its x axis along a designer
// curve: explosions and heavy steps. A new shake replaces a running one.
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace game {

class ShakeCam : public tl::Behaviour {
 public:
  static inline tl::Ref<ShakeCam> Instance;

  static void Describe(tl::Fields<ShakeCam>& f);
  void OnCreate() override;
  void WhenDisabled() override;

  // Ignored while a stronger shake runs; `time` is how long this one lasts.
  void Shake(float scale, float time);

 private:
  tl::Routine Shaking(float scale);

  float _intensity = 1;
  float _time = 0.2f;
  tl::AnimationCurve _shakeCurve;
  tl::Ref<tl::SceneObject> _shakeObject;
  tl::RoutineHandle _shakingAnim;
  float _curShakePower = 0;
};

}  // namespace game
