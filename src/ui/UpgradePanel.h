#pragma once
// The level-up choice: it holds the game (time scale 0) and shows up to four perk cards until
// one is tapped. A level-up that comes while the cards show is owed and opens once the pick is
// made, so no level goes without its pick.
#include <vector>

#include "game/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"

namespace tl {
class CanvasGroup;
class RectTransform;
}  // namespace tl

namespace game {

class Perk;
class PerkPanel;
struct PerkCardSnapshot;

class UpgradePanel : public Singleton<UpgradePanel> {
 public:
  static void Describe(tl::Fields<UpgradePanel>& f);

  // Shows the hero's perk offer. An empty offer closes the panel at once.
  void Open();
  // Shows `perk` alone; with none (a skin without it), the ordinary offer.
  void OpenSpecificPerk(Perk* perk);
  void Close();
  // After a pick: opens the choice of a level-up that came while the cards showed.
  void OpenOwedChoice();

  bool IsOpen() const;
  // The cards on show, in order.
  std::vector<PerkPanel*> ShownCards() const;

  // The hooks the hero's experience calls: the choice of a level-up, and the cards on show
  // for the automation snapshot.
  static void OpenChoice(Perk* only);
  static std::vector<PerkCardSnapshot> CardSnapshots();

 private:
  void Show(const std::vector<Perk*>& offer);
  // A short offer sits where the middle of the full set would.
  void Arrange(size_t shown);
  // The window takes the middle of the room below the HUD, shrunk when the screen is short.
  void Fit();
  void Pop();

  std::vector<tl::Ref<PerkPanel>> _perks;
  std::vector<tl::Vec2> _cardPlaces;  // the cards' positions as laid out in data
  tl::Ref<tl::CanvasGroup> _fade;
  tl::Ref<tl::RectTransform> _window;
  float _topMargin = 360;  // canvas units kept clear at the top for the HUD bars
  int _owedChoices = 0;
  std::vector<tl::Tween> _popTweens;
};

}  // namespace game
