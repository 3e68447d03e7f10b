#pragma once
// Offers a saved level at start: continue it or start the level anew. It waits hidden in the
// scene and is found while hidden; starting the level answers it as "start new".
#include "game/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class Button;
}

namespace game {

class SavePopup : public Singleton<SavePopup> {
 public:
  static void Describe(tl::Fields<SavePopup>& f);

  void OnCreate() override;
  void Show();

  void OnContinue_BtnClick();
  void OnStartNew_BtnClick();

  // The player chose to continue the stored level.
  tl::Event<> OnContinue;

 private:
  void Hide();

  tl::Ref<tl::Button> _continueGameBtn;
  tl::Ref<tl::Button> _startNewGameBtn;
  tl::Connection _continueClick, _startNewClick, _levelBegin;
};

}  // namespace game
