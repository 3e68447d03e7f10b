/*
 * Keeps its own running sum of the level's money, seeded from the game at start and raised by the
 * amount of each arriving dollar. Show stores the sum and writes the text; Pop then animates the
 * widget.
 */
#include "ui/LevelMoneyWidget.h"

#include <string>

#include "game/Game.h"
#include "pickups/Dollar.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace game {

void LevelMoneyWidget::Describe(tl::Fields<LevelMoneyWidget>& f) {
  f.Field("_text", &LevelMoneyWidget::_text)
      .Field("_popScale", &LevelMoneyWidget::_popScale)
      .Field("_popTime", &LevelMoneyWidget::_popTime);
}

// A continued level starts from the money it had already brought in.
void LevelMoneyWidget::OnStart() {
  Game* game = Game::Instance.Get();
  Show(game ? game->MoneyCollected() : 0);
  _arrive = Dollar::OnArrive.Subscribe(this, [this](int money) { Dollar_OnArrive(money); });
}

void LevelMoneyWidget::WhenDestroyed() { _arrive.Disconnect(); }

void LevelMoneyWidget::Dollar_OnArrive(int money) {
  Show(_shown + money);
  Pop();
}

void LevelMoneyWidget::Show(int money) {
  _shown = money;
  // 12 shows as "+12"; zero or less clears the text.
  if (_text) _text->text = money > 0 ? "+" + std::to_string(money) : std::string();
}

void LevelMoneyWidget::Pop() {
  tl::Transform& t = GetTransform();
  // Ends a pop still running, so quick landings restart from the full size instead of two tweens
  // driving one scale. With the defaults it shrinks from 1.35 to 1 in 0.3 seconds.
  tl::Tweens::Kill(t);
  t.SetLocalScale({1 + _popScale, 1 + _popScale, 1});
  tl::Tweens::Scale(t, 1.0f, _popTime).SetEase(tl::Ease::OutQuad);
}

}  // namespace game
