#pragma once
// One perk card of the level-up choice: what the pick would do, and the pick itself on a tap.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Image;
class Text;
}  // namespace tl

namespace game {

class Perk;

class PerkPanel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<PerkPanel>& f);

  void OnCreate() override;

  // An active perk shows the parameter the pick raises and its next level; an inactive one
  // shows itself and "Unlock".
  void SetPerk(Perk* perk);
  Perk* ShownPerk() const { return _perk.Get(); }
  // "Unlock" or "Level N".
  std::string LevelLabel() const;

  // Closes the choice first, so the pick runs with the game's time flowing again.
  void OnPerk_BtnClick();

 private:
  void Show(const std::string& icon, const std::string& header, const std::string& description,
            const std::string& level);

  tl::Ref<tl::Image> _icon;
  tl::Ref<tl::Text> _headerText;
  tl::Ref<tl::Text> _descriptionText;
  tl::Ref<tl::Text> _levelText;
  tl::Ref<Perk> _perk;
  tl::Connection _click;
};

}  // namespace game
