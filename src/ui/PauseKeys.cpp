/*
 * Polls the pause key and button every frame and passes a press to one panel at most.
 */
#include "ui/PauseKeys.h"

#include "game/Game.h"
#include "platform/input/Input.h"
#include "ui/PausePanel.h"
#include "ui/SettingsPanel.h"

namespace game {

void PauseKeys::Describe(tl::Fields<PauseKeys>& f) {
  f.Field("_pausePanel", &PauseKeys::_pausePanel)
      .Field("_settingsPanel", &PauseKeys::_settingsPanel);
}

void PauseKeys::EveryFrame() {
  if (tl::Input::GetKeyDown(tl::Key::Escape) ||
      tl::Input::GetButtonDown(tl::GamepadButton::Start))
    Press();
}

void PauseKeys::Press() {
  // Settings come first, so one press closes them and leaves the pause as it is; a second press is
  // needed to resume.
  if (SettingsPanel* settings = _settingsPanel.Get(); settings && settings->IsOpen()) {
    settings->Close();
    return;
  }
  PausePanel* pause = _pausePanel.Get();
  Game* game = Game::Instance.Get();
  if (!pause) return;
  // Resuming works in any game state, while pausing needs a level in play.
  if (pause->IsPaused())
    pause->OnResume_BtnClick();
  else if (game && game->GameState() == Game::State::Game)
    pause->OnPause_BtnClick();
}

}  // namespace game
