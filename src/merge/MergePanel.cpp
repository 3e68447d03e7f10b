/*
 * Shows whether a soldier can be bought and at what price, and passes clicks on to the board.
 * While enabled, the panel listens to the board's events and redraws itself through Refresh, which
 * works everything out anew from the board and the player's money. Both buy buttons lead to one
 * handler, and the race button closes the panel. Closing hides the board first, then the panel,
 * and tells listeners last.
 */
#include "merge/MergePanel.h"

#include "merge/NewCarPopup.h"

#include "game/Currency.h"
#include "merge/CarsMergeManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"

namespace game::CarsMerge {

void MergePanel::Describe(tl::Fields<MergePanel>& f) {
  f.Field("_raceButton", &MergePanel::_raceButton)
      .Field("_buyButton", &MergePanel::_buyButton)
      .Field("_adsButton", &MergePanel::_adsButton)
      .Field("_buyPriceText", &MergePanel::_buyPriceText)
      .Field("_coinsIcon", &MergePanel::_coinsIcon)
      .Field("_buyCaptionText", &MergePanel::_buyCaptionText)
      .Field("_newCarPopup", &MergePanel::_newCarPopup)
      .Field("_buyByAds", &MergePanel::_buyByAds);
}

void MergePanel::OnCreate() {
  if (_raceButton) _race = _raceButton->OnClick.Subscribe(this, [this] { OnRace_BtnClick(); });
  if (_buyButton) _buy = _buyButton->OnClick.Subscribe(this, [this] { OnBuy_BtnClick(); });
  // Shares the buy handler: _buyByAds, not the button pressed, tells the board which kind of
  // purchase it is.
  if (_adsButton) _ads = _adsButton->OnClick.Subscribe(this, [this] { OnBuy_BtnClick(); });
  if (_buyButton) _buyButtonImage = _buyButton->GetObject().GetComponent<tl::Image>();
  // Must be read before the first Refresh, which may tint the image grey.
  if (_buyButtonImage) _buyButtonNormalColor = _buyButtonImage->color;
}

void MergePanel::WhenEnabled() {
  _board += CarsMergeManager::OnItemBuyed.Subscribe(this, [this](bool byAds) {
    if (byAds) ++_mergeTimesByAds;
    Refresh();
  });
  _board += CarsMergeManager::OnMainCarChanged.Subscribe(this, [this] {
    MainCarStatus(true);
    Refresh();
  });
  _board += CarsMergeManager::OnCarsMerge.Subscribe(this, [this] { Refresh(); });
  // Catches up with whatever changed while the panel was disabled and not subscribed.
  Refresh();
}

void MergePanel::WhenDisabled() { _board.DisconnectAll(); }

void MergePanel::Open() {
  CarsMergeManager::Show();
  GetObject().SetActive(true);
}

bool MergePanel::IsOpen() const { return GetObject().ActiveInHierarchy(); }

void MergePanel::Refresh() {
  CarsMergeManager* board = CarsMergeManager::Instance();
  if (!board) return;
  int price = board->ItemPrice();
  if (_buyButton) _buyButton->GetObject().SetActive(!_buyByAds);
  if (_adsButton) _adsButton->GetObject().SetActive(_buyByAds);
  // The price, caption and coin belong to the money button, which is hidden in this mode.
  if (_buyByAds) return;
  // Both conditions count: with a price of 50, 50 coins are enough and 49 are not, and even a free
  // soldier needs an empty cell.
  bool canBuy = Currency::Money() >= price && !board->GetFreeCells().empty();
  if (_buyButton) _buyButton->interactable = canBuy;
  if (_buyButtonImage) _buyButtonImage->color = canBuy ? _buyButtonNormalColor : kDisabledColor;
  if (_buyPriceText) _buyPriceText->text = price <= 0 ? "GET SOLDIER" : std::to_string(price);
  if (_buyCaptionText) _buyCaptionText->text = price <= 0 ? "FREE" : "NEW SOLDIER";
  if (_coinsIcon) _coinsIcon->SetActive(price > 0);
}

void MergePanel::OnBuy_BtnClick() {
  if (CarsMergeManager* board = CarsMergeManager::Instance()) board->BuyItem(_buyByAds);
  // The click sounds whether or not the purchase went through.
  SoundsManager::PlayBtnClick();
}

void MergePanel::OnRace_BtnClick() {
  Close();
  SoundsManager::PlayBtnClick();
}

void MergePanel::Close() {
  CarsMergeManager::Hide();
  GetObject().SetActive(false);
  // Comes last, so listeners find the board told to hide and the panel already inactive.
  OnClose.Invoke();
}

// The new-soldier popup is not shown: it has no behaviour.
void MergePanel::MainCarStatus(bool) {}

const std::string& MergePanel::PriceLabel() const {
  // Returned by reference, so the fallback has to outlive the call.
  static const std::string none;
  return _buyPriceText ? _buyPriceText->text : none;
}

const std::string& MergePanel::CaptionLabel() const {
  static const std::string none;
  return _buyCaptionText ? _buyCaptionText->text : none;
}

bool MergePanel::CoinShown() const { return _coinsIcon && _coinsIcon->ActiveSelf(); }

tl::Color MergePanel::BuyButtonColor() const {
  return _buyButtonImage ? _buyButtonImage->color : tl::Color::White();
}

}  // namespace game::CarsMerge
