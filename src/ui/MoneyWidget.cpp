/*
 * Shows the stored money total, listening for changes only between WhenEnabled and WhenDisabled.
 */
#include "ui/MoneyWidget.h"

#include <string>

#include "game/Currency.h"
#include "platform/ui/Text.h"

namespace game {

void MoneyWidget::Describe(tl::Fields<MoneyWidget>& f) { f.Field("_text", &MoneyWidget::_text); }

void MoneyWidget::WhenEnabled() {
  _moneyChange =
      Currency::OnMoneyChange.Subscribe(this, [this](int total) { Currency_OnMoneyChange(total); });
  // Changes made while disabled raised no call here, so the total is read afresh each time the
  // widget is enabled.
  Currency_OnMoneyChange(Currency::Money());
}

void MoneyWidget::WhenDisabled() { _moneyChange.Disconnect(); }

void MoneyWidget::Currency_OnMoneyChange(int total) {
  if (_text) _text->text = std::to_string(total);
}

}  // namespace game
