/*
 * Keeps no balance of its own: both changes go through KeySave, whose returned total is passed to
 * OnMoneyChange.
 */
#include "game/Currency.h"

#include "game/KeySave.h"

namespace game {

int Currency::Money() { return KeySave::GetInt(KeySave::coins); }

void Currency::AddMoney(int count) { OnMoneyChange(KeySave::AddInt(KeySave::coins, count)); }

void Currency::SpendMoney(int count) {
  OnMoneyChange(KeySave::SubstractInt(KeySave::coins, count));
}

}  // namespace game
