#include "ui/XPLevel.h"

#include <string>

#include "perks/HeroExperience.h"
#include "platform/ui/Text.h"

namespace game {

void XPLevel::Describe(tl::Fields<XPLevel>& f) { f.Field("_text", &XPLevel::_text); }

// Shows the current level, not 0: a continued level starts above it.
void XPLevel::OnStart() {
  HeroExperience* xp = HeroExperience::Instance();
  if (!xp) {
    HeroExperience_OnLevelUpdate(0);
    return;
  }
  _levelUpdate =
      xp->OnLevelUpdate.Subscribe(this, [this](int level) { HeroExperience_OnLevelUpdate(level); });
  HeroExperience_OnLevelUpdate(xp->Level());
}

void XPLevel::HeroExperience_OnLevelUpdate(int level) {
  if (_text) _text->text = std::to_string(level);
}

}  // namespace game
