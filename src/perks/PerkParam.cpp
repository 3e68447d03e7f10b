/*
 * Describes the parameter's stored fields and raises its in-level count, which is not among them.
 */
#include "perks/PerkParam.h"

namespace game {

void PerkParam::Describe(tl::Fields<PerkParam>& f) {
  f.Field("_icon", &PerkParam::_icon)
      .Field("_header", &PerkParam::_header)
      .Field("_description", &PerkParam::_description)
      .Field("_maxLevel", &PerkParam::_maxLevel)
      .Field("_value", &PerkParam::_value)
      .Field("_upgradeTitle", &PerkParam::_upgradeTitle)
      .Field("_upgradeBaseValue", &PerkParam::_upgradeBaseValue)
      .Field("_upgradeAddValue", &PerkParam::_upgradeAddValue)
      .Field("_upgradeLevel", &PerkParam::_upgradeLevel);
}

void PerkParam::AddLevel() {
  // Counted before the event, so listeners already read the new TotalValue.
  ++_currentLevel;
  OnLevelAdd.Invoke();
}

void PerkParam::AddDoubleLevel() {
  // Two single steps, so listeners that add a fixed amount per level run twice.
  AddLevel();
  AddLevel();
}

}  // namespace game
