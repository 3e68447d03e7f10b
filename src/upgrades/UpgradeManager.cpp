/*
 * Holds the purchase count shared by the upgrade managers, loading it on creation and saving it
 * with each added level.
 */
#include "upgrades/UpgradeManager.h"

#include "game/KeySave.h"
#include "presentation/SoundsManager.h"

namespace game {

void UpgradeManager::Describe(tl::Fields<UpgradeManager>& f) {
  f.Field("_basePrice", &UpgradeManager::_basePrice).Field("_addPrice", &UpgradeManager::_addPrice);
}

// The key comes from the subclass, so each manager keeps its own count; an override of OnCreate
// must call this one or the count starts from 0.
void UpgradeManager::OnCreate() { _currentUpgradeId = KeySave::GetInt(_idSaveKey()); }

void UpgradeManager::Upgrade() { SoundsManager::PlayUpgradeEffect(); }

void UpgradeManager::AddLevel() {
  ++_currentUpgradeId;
  KeySave::SetInt(_idSaveKey(), _currentUpgradeId);
}

}  // namespace game
