#include "ui/SavePopup.h"

#include "game/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace game {

void SavePopup::Describe(tl::Fields<SavePopup>& f) {
  f.Field("_continueGameBtn", &SavePopup::_continueGameBtn)
      .Field("_startNewGameBtn", &SavePopup::_startNewGameBtn)
      .Method("OnContinue_BtnClick", &SavePopup::OnContinue_BtnClick)
      .Method("OnStartNew_BtnClick", &SavePopup::OnStartNew_BtnClick);
}

void SavePopup::OnCreate() {
  if (_continueGameBtn)
    _continueClick = _continueGameBtn->OnClick.Subscribe(this, [this] { OnContinue_BtnClick(); });
  if (_startNewGameBtn)
    _startNewClick = _startNewGameBtn->OnClick.Subscribe(this, [this] { OnStartNew_BtnClick(); });
  // A key or a pad can start the level past the popup; continuing then would teleport the hero
  // mid-fight, so a started level counts as "start new".
  if (Game* game = Game::Instance.Get())
    _levelBegin = game->OnLevelBegin.Subscribe(this, [this] { Hide(); });
}

void SavePopup::Show() { GetObject().SetActive(true); }

void SavePopup::Hide() { GetObject().SetActive(false); }

void SavePopup::OnContinue_BtnClick() {
  OnContinue();
  Hide();
}

// The record stays: the next save overwrites it, the end of the level deletes it.
void SavePopup::OnStartNew_BtnClick() { Hide(); }

}  // namespace game
