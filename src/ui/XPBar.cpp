#include "ui/XPBar.h"

#include "perks/HeroExperience.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"

namespace game {

void XPBar::Describe(tl::Fields<XPBar>& f) { f.Field("_line", &XPBar::_line); }

// The bar starts from the hero's current progress: a continued level has some already.
void XPBar::OnStart() {
  HeroExperience* xp = HeroExperience::Instance();
  if (!xp) {
    HeroExperience_OnXPUpdate(0);
    return;
  }
  _xpUpdate =
      xp->OnXPUpdate.Subscribe(this, [this](float fill) { HeroExperience_OnXPUpdate(fill); });
  HeroExperience_OnXPUpdate(xp->Fill());
}

void XPBar::HeroExperience_OnXPUpdate(float fill) {
  if (_line) _line->SetAnchorMax({tl::Clamp01(fill), 1});
}

}  // namespace game
