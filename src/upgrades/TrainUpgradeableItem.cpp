/*
 * Keeps one train item's level in KeySave and works out the old and new values to display when it
 * is raised.
 */
#include "upgrades/TrainUpgradeableItem.h"

#include "game/KeySave.h"

namespace game {

void TrainUpgradeableItem::Describe(tl::Fields<TrainUpgradeableItem>& f) {
  f.Field("_upgradeSaveKey", &TrainUpgradeableItem::_upgradeSaveKey)
      .Field("_icon", &TrainUpgradeableItem::_icon)
      .Field("_title", &TrainUpgradeableItem::_title)
      .Field("_unlockTitle", &TrainUpgradeableItem::_unlockTitle)
      .Field("_baseValue", &TrainUpgradeableItem::_baseValue)
      .Field("_addValue", &TrainUpgradeableItem::_addValue)
      .Field("_firstLevelForUnlock", &TrainUpgradeableItem::_firstLevelForUnlock);
}

int TrainUpgradeableItem::Level() const { return KeySave::GetInt(_upgradeSaveKey); }

// An unlocking first level adds no value, so the display counts from the level after it.
TrainUpgradeableItem::Result TrainUpgradeableItem::GlobalUpgrade() {
  int a = Level() + 1;
  KeySave::SetInt(_upgradeSaveKey, a);
  if (_firstLevelForUnlock) {
    // The empty icon makes the panel hide its icon frame, and the zeros make it write the unlock
    // title.
    if (a == 1) return {"", _unlockTitle, 0, 0};
    a -= 1;
  }
  // With a base of 100 and a step of 20, level 1 shows 100 to 120; for an unlocking item, level 2
  // shows that same pair.
  return {_icon, _title, _baseValue + _addValue * static_cast<float>(a - 1),
          _baseValue + _addValue * static_cast<float>(a)};
}

}  // namespace game
