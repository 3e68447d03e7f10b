#pragma once
// The hero's progress towards the next level in the HUD: the fill spans that share of the bar.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class RectTransform;
}

namespace game {

class XPBar : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<XPBar>& f);

  void OnStart() override;

 private:
  void HeroExperience_OnXPUpdate(float fill);

  tl::Ref<tl::RectTransform> _line;
  tl::Connection _xpUpdate;
};

}  // namespace game
