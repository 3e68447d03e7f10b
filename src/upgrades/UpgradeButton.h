#pragma once
// A menu button that buys the hero or the train upgrade: it shows the level to buy and its
// price, and takes presses only while the money covers the price. It follows money changes,
// so a purchase elsewhere (the other button, the merge board) keeps it current.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Button;
class Text;
}  // namespace tl

namespace game {

class UpgradeManager;

class UpgradeButton : public tl::Behaviour {
 public:
  enum class UpgradeType { Hero = 0, Train = 1 };

  static void Describe(tl::Fields<UpgradeButton>& f);

  void OnStart() override;
  void WhenEnabled() override;
  void WhenDisabled() override;

  void Refresh();
  void OnUpgrade_BtnClick();

  UpgradeType Type() const { return _upgradeType; }
  UpgradeManager* Manager() const;

 private:
  UpgradeType _upgradeType = UpgradeType::Hero;
  tl::Ref<tl::Text> _levelText;
  tl::Ref<tl::Text> _priceText;
  tl::Ref<tl::Button> _button;
  tl::Connection _click;
  tl::Connection _moneyChange;
};

}  // namespace game
