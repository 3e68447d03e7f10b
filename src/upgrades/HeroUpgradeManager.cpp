/*
 * Sells hero perks in a fixed cycle. Upgrade raises the perk that NextPerk picks from the purchase
 * count, passes the result with the hero preview to MainUpgradePanel, and finally calls AddLevel
 * to move on to the next perk.
 */
#include "upgrades/HeroUpgradeManager.h"

#include "hero/OutlineFixer.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/core/SceneObject.h"
#include "upgrades/MainUpgradePanel.h"

namespace game {

void HeroUpgradeManager::Describe(tl::Fields<HeroUpgradeManager>& f) {
  auto base = f.AsBase<UpgradeManager>();
  UpgradeManager::Describe(base);
  f.Field("_heroPreview", &HeroUpgradeManager::_heroPreview)
      .Field("_offset", &HeroUpgradeManager::_offset)
      .Field("_scale", &HeroUpgradeManager::_scale)
      .Field("_angle", &HeroUpgradeManager::_angle)
      .Field("_upgradePerks", &HeroUpgradeManager::_upgradePerks);
}

void HeroUpgradeManager::OnCreate() {
  Instance = this;
  UpgradeManager::OnCreate();
  if (_upgradePerks.empty()) tl::Log::Error("HeroUpgradeManager has no _upgradePerks");
}

Perk* HeroUpgradeManager::NextPerk() const {
  if (_upgradePerks.empty()) return nullptr;
  // The count grows without limit and the remainder wraps it: with 3 perks, a count of 4 picks
  // index 1.
  return _upgradePerks[static_cast<size_t>(_currentUpgradeId) % _upgradePerks.size()].Get();
}

void HeroUpgradeManager::Upgrade() {
  UpgradeManager::Upgrade();
  Perk* perk = NextPerk();
  if (!perk) {
    tl::Log::Error("HeroUpgradeManager: perk {} of _upgradePerks does not load",
                   _currentUpgradeId % std::max<size_t>(_upgradePerks.size(), 1));
    return;
  }
  Perk::GlobalUpgradeResult r = perk->GlobalUpgrade();
  if (MainUpgradePanel* panel = MainUpgradePanel::Instance.Get()) {
    panel->Show(_heroPreview, _offset, _scale, _angle, r.icon, r.name, r.oldValue, r.newValue);
    // Show has already replaced the model, so CurrentObject is the new preview, or null if none
    // was created.
    if (tl::SceneObject* model = panel->CurrentObject())
      for (OutlineFixer* fixer : model->GetComponentsInChildren<OutlineFixer>(true))
        fixer->DisableOutline();
  }
  // Must come last, since NextPerk depends on the count; a perk that fails to load returns earlier
  // and leaves the count unchanged.
  AddLevel();
}

}  // namespace game
