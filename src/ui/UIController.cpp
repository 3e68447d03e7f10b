/*
 * Leads the game scene's interface from the menu through the level to its result. OnStart puts
 * either the menu or the merge board in front, and the first joystick press or the start button
 * then goes through OnStartClick, which starts the game and swaps the menu for the game panel.
 * From there the Game events drive it: the end of play hides the game panel and joystick, and the
 * result opens the win or lose panel, whose button loads a level. The panel references may be
 * empty, and each use checks for that.
 */
#include "ui/UIController.h"

#include "game/GameSettings.h"
#include "game/Game.h"
#include "game/LevelLoader.h"
#include "merge/MergePanel.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Text.h"
#include "ui/AnimatedUIPanel.h"
#include "ui/PausePanel.h"
#include "ui/TutorialPopup.h"
#include "ui/UpgradePanel.h"

namespace game {
namespace {

constexpr float kGamePanelDelay = 0.5f;  // real seconds, so the menu can close first

}  // namespace

void UIController::Describe(tl::Fields<UIController>& f) {
  f.Field("_menuPanel", &UIController::_menuPanel)
      .Field("_tutorialPopup", &UIController::_tutorialPopup)
      .Field("_upgradePanel", &UIController::_upgradePanel)
      .Field("_levelText", &UIController::_levelText)
      .Field("_gamePanel", &UIController::_gamePanel)
      .Field("_pausePanel", &UIController::_pausePanel)
      .Field("_winPanel", &UIController::_winPanel)
      .Field("_losePanel", &UIController::_losePanel)
      .Field("_mergePanel", &UIController::_mergePanel)
      .Field("_joystick", &UIController::_joystick)
      .Method("OnStartClick", &UIController::OnStartClick)
      .Method("OnWin_BtnClick", &UIController::OnWin_BtnClick)
      .Method("OnLose_BtnClick", &UIController::OnLose_BtnClick);
}

void UIController::OnCreate() {
  Instance = this;
  // The popup does not set its own Instance, so code that shows tutorials depends on this line
  // having run.
  TutorialPopup::Instance = _tutorialPopup;
  if (_joystick)
    _joystickDown = _joystick->OnPressed.Subscribe(this, [this] { Joystick_OnDown(); });
  if (Game* game = Game::Instance.Get()) {
    // These are subscribed only if the Game instance already exists when this object is created.
    _gameEnd += game->OnPlayOver.Subscribe(this, [this] { HideGamePanel(); });
    _gameEnd += game->OnWinResult.Subscribe(this, [this] { ShowWinPanel(); });
    _gameEnd += game->OnLoseResult.Subscribe(this, [this] { ShowLosePanel(); });
  }
}

void UIController::OnStart() {
  GameSettings::ApplyJoystick();
  if (_levelText && Game::Instance)
    _levelText->text = "WAVE " + std::to_string(Game::Instance->Level());
  // From the second level on the merge board comes first; the menu waits for it to close.
  // The joystick waits under the board, where drags move soldiers, until the board closes.
  if (Game::Instance && Game::Instance->Level() >= 2 && _mergePanel) {
    // Subscribed before the board opens, so that its closing cannot be missed.
    _mergePanelClose = _mergePanel->OnClose.Subscribe(this, [this] { MergePanel_OnClose(); });
    _mergePanel->Open();
    if (_menuPanel) _menuPanel->GetObject().SetActive(false);
    if (_joystick) _joystick->GetObject().SetActive(false);
  }
}

void UIController::MergePanel_OnClose() {
  // Serves one closing only: a later one must not bring the menu back over a running level.
  _mergePanelClose.Disconnect();
  if (_menuPanel) _menuPanel->GetObject().SetActive(true);
  if (_joystick) _joystick->GetObject().SetActive(true);
}

void UIController::Joystick_OnDown() { OnStartClick(); }

// Started by a press or a bound button: later presses must not start anything again.
void UIController::OnStartClick() {
  _joystickDown.Disconnect();
  // The board goes before the menu, because its OnClose handler switches the menu object on again.
  if (_mergePanel && _mergePanel->IsOpen()) _mergePanel->Close();
  if (Game::Instance) Game::Instance->StartGame();
  if (_menuPanel) _menuPanel->Close();
  if (_gamePanel) _gamePanel->Open(kGamePanelDelay);
}

void UIController::HideGamePanel() {
  if (_joystick) _joystick->GetObject().SetActive(false);
  if (_gamePanel) _gamePanel->Close();
}

void UIController::ShowWinPanel() {
  if (_winPanel) _winPanel->Open();
}

void UIController::ShowLosePanel() {
  if (_losePanel) _losePanel->Open();
}

void UIController::OnWin_BtnClick() { LevelLoader::LoadLevel(); }
void UIController::OnLose_BtnClick() { LevelLoader::LoadLevel(); }

void UIController::WhenAppPaused(bool paused) {
  // Coming back to the app also lands here, with paused false, and changes nothing. The menu and
  // the result panels are left alone too, as only a level in play is paused.
  if (!paused || !_pausePanel || !Game::Instance) return;
  if (Game::Instance->GameState() == Game::State::Game) _pausePanel->Pause();
}

std::vector<std::string> UIController::OpenPanels() const {
  std::vector<std::string> open;
  // The references have different types, so they are gathered as plain components. A panel under
  // an inactive parent does not count as open, even if its own flag is on.
  for (const tl::Component* panel : std::initializer_list<const tl::Component*>{
           _menuPanel.Get(), _gamePanel.Get(), _pausePanel.Get(), _winPanel.Get(), _losePanel.Get(),
           _tutorialPopup.Get(), _upgradePanel.Get(), _mergePanel.Get()})
    if (panel && panel->GetObject().ActiveInHierarchy()) open.push_back(panel->GetObject().Name());
  return open;
}

}  // namespace game
