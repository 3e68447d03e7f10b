#pragma once
// The arrow to the train; it pulses while the hero is far enough away for the warning.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class BorderArrow;

class TrainArrow : public tl::Behaviour {
 public:
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr int kPulseLoops = 20;

  static inline tl::Ref<TrainArrow> Instance;

  static void Describe(tl::Fields<TrainArrow>& f);

  void SetPulsing(bool value);
  bool Pulsing() const { return _pulsing.IsActive(); }
  BorderArrow* Arrow() const { return _arrow.Get(); }

  void OnStart() override;
  void WhenDestroyed() override;

 private:
  tl::Ref<BorderArrow> _arrow;
  tl::Tween _pulsing;
  bool _active = true;
  tl::Connection _levelFinish, _zoneChanged;
};

}  // namespace game
