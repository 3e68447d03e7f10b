#pragma once
// The level's progress toward the train's finish: a fill and a locomotive icon that pulses
// while the train rolls.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace tl {
class RectTransform;
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class TrainProgressBar : public tl::Behaviour {
 public:
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.3f;

  static void Describe(tl::Fields<TrainProgressBar>& f);

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  void BeginStep();
  void MoveStep();
  void StopStep();

  tl::Ref<tl::RectTransform> _line;
  tl::Ref<tl::SceneObject> _loco;
  tl::Tween _scaling;
  tl::Connections _subscriptions;
};

}  // namespace game
