#pragma once
// A pulse that draws the eye: while enabled the object grows to 1.2 and back, once a second.
// With _autoHide it pulses six times and then hides itself.
#include "platform/core/Behaviour.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"

namespace game {

class PingPongScaler : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<PingPongScaler>& f);

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  bool _autoHide = false;
  tl::Vec3 _restScale{1, 1, 1};
  tl::Tween _pulse;
};

}  // namespace game
