#pragma once
// The player's money, kept in the preference store under "coins".
#include "platform/core/Event.h"

namespace game {

class Currency {
 public:
  static int Money();
  // Adds `count` and announces the new total.
  static void AddMoney(int count);
  // Does not check the balance: callers compare Money() with the price first.
  static void SpendMoney(int count);

  // Raised after every change with the new total; outlives scene loads.
  static inline tl::Event<int> OnMoneyChange;
};

}  // namespace game
