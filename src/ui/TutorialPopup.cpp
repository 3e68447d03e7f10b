#include "ui/TutorialPopup.h"

#include "game/Game.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"

namespace game {
namespace {

constexpr float kPopTime = 0.5f;

}  // namespace

void TutorialPopup::Describe(tl::Fields<TutorialPopup>& f) {
  f.Field("_window", &TutorialPopup::_window)
      .Field("_header", &TutorialPopup::_header)
      .Method("OnOk_BtnClick", &TutorialPopup::OnOk_BtnClick);
}

void TutorialPopup::Show(const std::string& text, std::function<void()> onClick, float delay,
                         const tl::Object* owner) {
  GetObject().SetActive(true);
  if (_window) _window->SetActive(false);
  _pendingWindow.Kill();
  _pendingWindow = tl::Tweens::Delay(*this, delay, [this] { ShowWindow(); });
  if (_header) _header->text = text;
  _onClick = std::move(onClick);
  _onClickOwner = owner ? owner->Life() : nullptr;
}

// A level that ended while the popup waited to show needs its advice no more: holding the game
// then would hold up the end of the level.
void TutorialPopup::ShowWindow() {
  if (Game* game = Game::Instance.Get();
      game && (game->GameState() == Game::State::Win || game->GameState() == Game::State::Lose)) {
    GetObject().SetActive(false);
    _onClick = nullptr;
    _onClickOwner.reset();
    return;
  }
  SoundsManager::PlayPanelOpen();
  if (_window) {
    _window->SetActive(true);
    tl::Transform& t = _window->GetTransform();
    t.SetLocalScale({0, 0, 0});
    tl::Tweens::Scale(t, 1.0f, kPopTime)
        .SetEase(tl::Ease::OutBack)
        .SetUpdate(tl::TweenUpdate::RealTime);
  }
  tl::Time::SetTimeScale(0);
}

bool TutorialPopup::IsOpen() const { return _window && _window->ActiveInHierarchy(); }

std::string TutorialPopup::HeaderText() const { return _header ? _header->text : std::string(); }

void TutorialPopup::OnOk_BtnClick() {
  _pendingWindow.Kill();  // confirmed before the window showed: it must not freeze the game later
  tl::Time::SetTimeScale(1);
  GetObject().SetActive(false);
  std::function<void()> onClick = std::move(_onClick);
  _onClick = nullptr;
  bool ownerGone = _onClickOwner && !_onClickOwner->alive;
  _onClickOwner.reset();
  if (onClick && !ownerGone) onClick();
}

}  // namespace game
