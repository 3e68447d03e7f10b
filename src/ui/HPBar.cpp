/*
 * Stretches the health fill by moving its right anchor whenever the hero's health changes, and
 * hides the bar when the level finishes.
 */
#include "ui/HPBar.h"

#include <algorithm>

#include "game/Game.h"
#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void HPBar::Describe(tl::Fields<HPBar>& f) { f.Field("_line", &HPBar::_line); }

void HPBar::OnStart() {
  if (Hero* hero = Hero::Instance.Get()) {
    _healthChange = hero->OnHealthChange.Subscribe(
        this, [this](float current, float max) { Hero_OnHealthChange(current, max); });
    // Draws the starting health without waiting for a first change.
    Hero_OnHealthChange(hero->CurrentHP(), hero->MaxHP());
  }
  if (Game* game = Game::Instance.Get())
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { GetObject().SetActive(false); });
}

void HPBar::Hero_OnHealthChange(float current, float max) {
  if (!_line) return;
  // 30 of 120 gives 0.25, a quarter of the parent's width. A max of 0 gives an empty bar instead
  // of a division by zero.
  float share = max > 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
  _line->SetAnchorMax({share, 1});
}

}  // namespace game
