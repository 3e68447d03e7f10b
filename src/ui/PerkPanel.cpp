/*
 * Fills a perk card and carries out its pick. SetPerk remembers the perk and chooses the texts,
 * which Show writes into the parts that exist. A tap closes the parent upgrade panel, hands the
 * remembered perk to HeroExperience and then lets the panel open a choice still owed.
 */
#include "ui/PerkPanel.h"

#include "perks/HeroExperience.h"
#include "perks/Perk.h"
#include "perks/PerkParam.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"
#include "ui/UpgradePanel.h"

namespace game {

void PerkPanel::Describe(tl::Fields<PerkPanel>& f) {
  f.Field("_icon", &PerkPanel::_icon)
      .Field("_headerText", &PerkPanel::_headerText)
      .Field("_descriptionText", &PerkPanel::_descriptionText)
      .Field("_levelText", &PerkPanel::_levelText);
}

// Wired here rather than in data, so that a card can never pick twice per tap.
void PerkPanel::OnCreate() {
  if (auto* button = GetObject().GetComponent<tl::Button>())
    _click = button->OnClick.Subscribe(this, [this] { OnPerk_BtnClick(); });
}

void PerkPanel::SetPerk(Perk* perk) {
  // Stored before the null test, so a null perk clears the pick, though the card keeps its old
  // texts.
  _perk = perk;
  if (!perk) return;
  PerkParam* param = perk->Active() ? perk->GetUpgradeableParam() : nullptr;
  if (!param) {
    // Reached by an inactive perk or an active one with no parameter to raise. The label names the
    // level after the pick: an active perk at level 2 reads "Level 3".
    Show(perk->Icon(), perk->Header(), perk->Description(),
         perk->Active() ? "Level " + std::to_string(perk->Level() + 1) : "Unlock");
    return;
  }
  // A parameter without an icon of its own borrows the perk's.
  const std::string& icon = param->Icon().empty() ? perk->Icon() : param->Icon();
  Show(icon, param->Header(), param->Description(), "Level " + std::to_string(perk->Level() + 1));
}

void PerkPanel::Show(const std::string& icon, const std::string& header,
                     const std::string& description, const std::string& level) {
  if (_icon) _icon->sprite = icon;
  if (_headerText) _headerText->text = header;
  if (_descriptionText) _descriptionText->text = description;
  if (_levelText) _levelText->text = level;
}

std::string PerkPanel::LevelLabel() const { return _levelText ? _levelText->text : ""; }

void PerkPanel::OnPerk_BtnClick() {
  UpgradePanel* panel = GetObject().GetComponentInParent<UpgradePanel>(true);
  if (panel) panel->Close();
  if (HeroExperience* xp = HeroExperience::Instance(); xp && _perk) xp->SelectPerk(_perk.Get());
  SoundsManager::PlayBtnClick();
  // Comes last, so this pick is already made when the next choice opens.
  if (panel) panel->OpenOwedChoice();
}

}  // namespace game
