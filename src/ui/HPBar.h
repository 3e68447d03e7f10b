#pragma once
// The hero's health in the HUD: the fill spans the share of health left. Hidden once the level
// is over.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class RectTransform;
}

namespace game {

class HPBar : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<HPBar>& f);

  void OnStart() override;

 private:
  void Hero_OnHealthChange(float current, float max);

  tl::Ref<tl::RectTransform> _line;
  tl::Connection _healthChange;
  tl::Connection _levelFinish;
};

}  // namespace game
