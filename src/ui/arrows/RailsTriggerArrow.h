#pragma once
// The arrow to the rails drop point. It shows while the train waits for the next segment and
// pulses when the station moves on; a train-attack wave hides it.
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

class RailsTriggerArrow : public tl::Behaviour {
 public:
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr int kPulseLoops = 20;

  static inline tl::Ref<RailsTriggerArrow> Instance;

  static void Describe(tl::Fields<RailsTriggerArrow>& f);

  BorderArrow* Arrow() const { return _arrow.Get(); }
  bool Pulsing() const { return _pulsing.IsActive(); }

  void OnStart() override;
  void WhenDestroyed() override;

 private:
  void WaveStart();
  void WaveEnd();
  void TrainMoveBegin();
  void TrainMoveStop();
  void DropPointMoved();
  void DropPointDisabled();

  bool _show = true;
  tl::Ref<BorderArrow> _arrow;
  bool _hideArrow = false;
  tl::Tween _pulsing;
  tl::Connections _subscriptions;
};

}  // namespace game
