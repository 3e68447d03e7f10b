/*
 * Connects a menu button to the hero or train upgrade manager. Refresh copies the manager's level
 * and price to the texts and enables the button if the money suffices; it runs on start, on
 * enabling, on money changes and after a purchase. OnUpgrade_BtnClick takes the money and then
 * calls the manager's Upgrade.
 */
#include "upgrades/UpgradeButton.h"

#include "game/Currency.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"
#include "upgrades/HeroUpgradeManager.h"
#include "upgrades/TrainUpgradeManager.h"

namespace game {

void UpgradeButton::Describe(tl::Fields<UpgradeButton>& f) {
  f.Field("_upgradeType", &UpgradeButton::_upgradeType)
      .Field("_levelText", &UpgradeButton::_levelText)
      .Field("_priceText", &UpgradeButton::_priceText);
}

void UpgradeButton::OnStart() {
  _button = GetObject().GetComponent<tl::Button>();
  if (_button) _click = _button->OnClick.Subscribe(this, [this] { OnUpgrade_BtnClick(); });
  // A Refresh before this point had no _button and could not set whether it takes presses.
  Refresh();
}

void UpgradeButton::WhenEnabled() {
  _moneyChange = Currency::OnMoneyChange.Subscribe(this, [this](int) { Refresh(); });
  Refresh();
}

void UpgradeButton::WhenDisabled() { _moneyChange.Disconnect(); }

UpgradeManager* UpgradeButton::Manager() const {
  // Looked up on each call, and null until that manager's OnCreate has set its Instance.
  if (_upgradeType == UpgradeType::Hero) return HeroUpgradeManager::Instance.Get();
  return TrainUpgradeManager::Instance.Get();
}

void UpgradeButton::Refresh() {
  UpgradeManager* manager = Manager();
  if (!manager) return;
  if (_levelText) _levelText->text = "LEVEL " + std::to_string(manager->CurrentLevel());
  if (_priceText) _priceText->text = std::to_string(manager->UpgradePrice());
  if (_button) _button->interactable = Currency::Money() >= manager->UpgradePrice();
}

// The price is checked at the click itself, so a second tap before the refresh cannot buy
// with money that is gone.
void UpgradeButton::OnUpgrade_BtnClick() {
  if (UpgradeManager* manager = Manager()) {
    int price = manager->UpgradePrice();
    if (Currency::Money() >= price) {
      Currency::SpendMoney(price);
      manager->Upgrade();
      // The level and price rise only inside Upgrade, so a refresh set off by spending the money
      // would still show the old ones.
      Refresh();
    }
  }
  SoundsManager::PlayBtnClick();
}

}  // namespace game
