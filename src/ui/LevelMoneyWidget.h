#pragma once
// The level's collected money beside the stored total ("+12"): the counter of the HUD shows
// the money banked so far, this one what the level has brought in. It counts the dollars that
// reach the hero and pops at each, so a landing is felt. Empty while the level has brought
// nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Text;
}

namespace game {

class LevelMoneyWidget : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<LevelMoneyWidget>& f);

  void OnStart() override;
  void WhenDestroyed() override;

  int Shown() const { return _shown; }

 private:
  void Dollar_OnArrive(int money);
  void Show(int money);
  void Pop();

  tl::Ref<tl::Text> _text;
  float _popScale = 0.35f;
  float _popTime = 0.3f;
  int _shown = 0;
  tl::Connection _arrive;
};

}  // namespace game
