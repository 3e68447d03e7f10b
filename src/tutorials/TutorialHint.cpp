#include "tutorials/TutorialHint.h"

#include "game/Game.h"
#include "platform/data/Types.h"
#include "ui/TutorialPopup.h"

namespace game {

void TutorialHint::Describe(tl::Fields<TutorialHint>& f) {
  f.Field("_text", &TutorialHint::_text).Field("_delay", &TutorialHint::_delay);
}

// In the menu the soldiers' board may be open: the hint waits for play.
void TutorialHint::OnStart() {
  Game* game = Game::Instance.Get();
  if (!game || _text.empty()) return;
  _levelBegin = game->OnLevelBegin.Subscribe(this, [this] {
    if (TutorialPopup* popup = TutorialPopup::Instance.Get())
      popup->Show(_text, nullptr, _delay, this);
  });
}

}  // namespace game
