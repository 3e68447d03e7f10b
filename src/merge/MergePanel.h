#pragma once
// The interface around the merge board: the buy button with its price, and the button that
// leaves the board for the level ("race").
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Color.h"

namespace tl {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace tl

namespace game::CarsMerge {

class NewCarPopup;

class MergePanel : public tl::Behaviour {
 public:
  static constexpr tl::Color kDisabledColor{0.6f, 0.6f, 0.6f, 1.2f};

  static void Describe(tl::Fields<MergePanel>& f);

  void OnCreate() override;
  void WhenEnabled() override;
  void WhenDisabled() override;

  // Shows the board, then the panel.
  void Open();
  // Hides the board and the panel and announces it, as leaving by the race button does.
  void Close();
  bool IsOpen() const;
  void Refresh();
  void OnBuy_BtnClick();
  void OnRace_BtnClick();

  tl::Button* BuyButton() const { return _buyButton.Get(); }
  tl::Button* RaceButton() const { return _raceButton.Get(); }
  const std::string& PriceLabel() const;
  const std::string& CaptionLabel() const;
  bool CoinShown() const;
  tl::Color BuyButtonColor() const;

  tl::Event<> OnClose;

 private:
  void MainCarStatus(bool showPopup);

  tl::Ref<tl::Button> _raceButton;
  tl::Ref<tl::Button> _buyButton;
  tl::Ref<tl::Button> _adsButton;
  tl::Ref<tl::Text> _buyPriceText;
  // Over the price: "NEW SOLDIER", or "FREE" while the price reads "GET SOLDIER".
  tl::Ref<tl::Text> _buyCaptionText;
  tl::Ref<tl::SceneObject> _coinsIcon;
  tl::Ref<NewCarPopup> _newCarPopup;
  bool _buyByAds = false;
  int _mergeTimesByAds = 0;
  tl::Ref<tl::Image> _buyButtonImage;
  tl::Color _buyButtonNormalColor = tl::Color::White();
  tl::Connection _race, _buy, _ads;
  tl::Connections _board;
};

}  // namespace game::CarsMerge
