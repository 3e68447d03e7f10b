/*
 * Pauses and resumes by swapping the global time scale, with the panel's own active flag as the
 * only record of being paused. The button handlers wrap Pause and Resume with sounds.
 */
#include "ui/PausePanel.h"

#include "game/Game.h"
#include "game/LevelLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "presentation/SoundsManager.h"

namespace game {

void PausePanel::Describe(tl::Fields<PausePanel>& f) {
  f.Method("OnPause_BtnClick", &PausePanel::OnPause_BtnClick)
      .Method("OnResume_BtnClick", &PausePanel::OnResume_BtnClick)
      .Method("OnMenu_BtnClick", &PausePanel::OnMenu_BtnClick);
}

// The buttons click and the panel swishes open; a pause because the app lost focus stays
// silent.
void PausePanel::OnPause_BtnClick() {
  // Checked before Pause, which makes IsPaused true.
  if (!IsPaused()) SoundsManager::PlayPanelOpen();
  Pause();
  SoundsManager::PlayBtnClick();
}

void PausePanel::OnResume_BtnClick() {
  Resume();
  SoundsManager::PlayBtnClick();
}

void PausePanel::OnMenu_BtnClick() {
  Resume();
  SoundsManager::PlayBtnClick();
  // Resume may have restored a scale of 0 from a pause underneath, so normal speed is forced
  // before the level loads.
  tl::Time::SetTimeScale(1);
  if (Game* game = Game::Instance.Get()) game->PlayerDie();
  LevelLoader::LoadLevel();
}

bool PausePanel::IsPaused() const { return GetObject().ActiveSelf(); }

void PausePanel::Pause() {
  // A second pause would save 0 as the base scale, and resuming would then leave the game frozen.
  if (IsPaused()) return;
  _baseTimeScale = tl::Time::TimeScale();
  tl::Time::SetTimeScale(0);
  GetObject().SetActive(true);
}

void PausePanel::Resume() {
  if (!IsPaused()) return;
  tl::Time::SetTimeScale(_baseTimeScale);
  GetObject().SetActive(false);
}

}  // namespace game
