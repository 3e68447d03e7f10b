#pragma once
// The money counter: while enabled it follows the stored money; enabled again it reads the
// current total, so changes made while it was hidden are not lost.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Text;
}

namespace game {

class MoneyWidget : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<MoneyWidget>& f);

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  void Currency_OnMoneyChange(int total);

  tl::Ref<tl::Text> _text;
  tl::Connection _moneyChange;
};

}  // namespace game
