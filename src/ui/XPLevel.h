#pragma once
// The hero's level in this level run, as a number in the HUD.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Text;
}

namespace game {

class XPLevel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<XPLevel>& f);

  void OnStart() override;

 private:
  void HeroExperience_OnLevelUpdate(int level);

  tl::Ref<tl::Text> _text;
  tl::Connection _levelUpdate;
};

}  // namespace game
