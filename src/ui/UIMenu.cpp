/*
 * Sets up the menu when it is created and reloads the game scene on play. The stored level decides
 * what the menu offers, and play goes through a fading cover when there is one.
 */
#include "ui/UIMenu.h"

#include "game/KeySave.h"
#include "game/LevelLoader.h"
#include "merge/MetaSnapshot.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/SoundsManager.h"
#include "upgrades/MainUpgradePanel.h"

namespace game {
namespace {

constexpr float kCoverFadeTime = 0.4f;
constexpr float kCoverHold = 0.1f;

}  // namespace

void UIMenu::Describe(tl::Fields<UIMenu>& f) {
  f.Field("_playButton", &UIMenu::_playButton)
      .Field("_upgradePanel", &UIMenu::_upgradePanel)
      .Field("_trainUpgradeButton", &UIMenu::_trainUpgradeButton)
      .Field("_heroUpgradeButton", &UIMenu::_heroUpgradeButton)
      .Field("_loadingPanel", &UIMenu::_loadingPanel)
      .Method("OnPlay_BtnClick", &UIMenu::OnPlay_BtnClick);
}

void UIMenu::OnCreate() {
  Instance = this;
  MainUpgradePanel::Instance = _upgradePanel;
  _metaSnapshot = MetaSnapshot::Add();
  if (_playButton) _playClick = _playButton->OnClick.Subscribe(this, [this] { OnPlay_BtnClick(); });
  // At level 0 the lines below hide both upgrade buttons and the play button; from 1 on they stay
  // as the scene has them.
  if (KeySave::GetInt(KeySave::level) > 0) return;
  if (_trainUpgradeButton) _trainUpgradeButton->SetActive(false);
  if (_heroUpgradeButton) _heroUpgradeButton->SetActive(false);
  // It reloads the scene, which leads back to the merge board: there is none on level 1.
  if (_playButton) _playButton->GetObject().SetActive(false);
}

void UIMenu::OnPlay_BtnClick() {
  SoundsManager::PlayBtnClick();
  // Without a cover there is nothing to fade, so the level loads at once.
  if (!_loadingPanel) {
    LevelLoader::LoadLevel();
    return;
  }
  tl::CanvasGroup& cover = *_loadingPanel;
  cover.GetObject().SetActive(true);
  // Starts clear, so the fade runs from 0 to 1. Loading begins after 0.4 + 0.1 = 0.5 seconds, when
  // the cover is fully opaque.
  cover.alpha = 0;
  tl::Tweens::NewSequence(*this)
      .Append(tl::Tweens::Fade(cover, 1.0f, kCoverFadeTime))
      .AppendInterval(kCoverHold)
      .AppendCallback([] { LevelLoader::LoadLevel(); });
}

}  // namespace game
