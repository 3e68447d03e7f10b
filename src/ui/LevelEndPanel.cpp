/*
 * Writes the level's collected money into the panel's text once, at start; without a text or a
 * game it changes nothing.
 */
#include "ui/LevelEndPanel.h"

#include <string>

#include "game/Game.h"
#include "platform/ui/Text.h"

namespace game {

void LevelEndPanel::Describe(tl::Fields<LevelEndPanel>& f) {
  f.Field("_moneyText", &LevelEndPanel::_moneyText);
}

void LevelEndPanel::OnStart() {
  if (_moneyText && Game::Instance)
    _moneyText->text = std::to_string(Game::Instance->MoneyCollected());
}

}  // namespace game
