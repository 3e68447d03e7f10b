/*
 * Adds the dollar's value to the game's collected money, or skips that when there is no game; the
 * arrival sound and event follow either way.
 */
#include "pickups/Dollar.h"

#include "game/Game.h"
#include "platform/data/Types.h"
#include "presentation/SoundsManager.h"

namespace game {

void Dollar::Describe(tl::Fields<Dollar>& f) {
  auto item = f.AsBase<DropItem>();
  DropItem::Describe(item);
  f.Field("_money", &Dollar::_money);
}

void Dollar::OnPickup() {
  if (Game* game = Game::Instance.Get()) game->SetMoneyCollected(game->MoneyCollected() + _money);
}

void Dollar::OnTake() {
  SoundsManager::PlayTakeMoney();
  OnArrive(_money);
}

}  // namespace game
