/*
 * Sells train upgrades in a fixed cycle. Upgrade takes the group that NextGroup picks from the
 * purchase count, has its item raise and store its own level, shows the result on
 * MainUpgradePanel, then advances the count and invokes OnUpgrade.
 */
#include "upgrades/TrainUpgradeManager.h"

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "upgrades/MainUpgradePanel.h"

namespace game {

void TrainUpgradeManager::UpgradeGroup::Describe(tl::Fields<UpgradeGroup>& f) {
  f.Field("Item", &UpgradeGroup::Item)
      .Field("PreviewPrefab", &UpgradeGroup::PreviewPrefab)
      .Field("Scale", &UpgradeGroup::Scale)
      .Field("Offset", &UpgradeGroup::Offset);
}

void TrainUpgradeManager::Describe(tl::Fields<TrainUpgradeManager>& f) {
  auto base = f.AsBase<UpgradeManager>();
  UpgradeManager::Describe(base);
  f.Field("_upgradeGroups", &TrainUpgradeManager::_upgradeGroups);
}

void TrainUpgradeManager::OnCreate() {
  Instance = this;
  UpgradeManager::OnCreate();
  if (_upgradeGroups.empty()) tl::Log::Error("TrainUpgradeManager has no _upgradeGroups");
}

const TrainUpgradeManager::UpgradeGroup* TrainUpgradeManager::NextGroup() const {
  if (_upgradeGroups.empty()) return nullptr;
  // The remainder wraps the count: with 2 groups, a count of 3 picks index 1. The pointer leads
  // into _upgradeGroups, so it holds only while that list is unchanged.
  return &_upgradeGroups[static_cast<size_t>(_currentUpgradeId) % _upgradeGroups.size()];
}

void TrainUpgradeManager::Upgrade() {
  UpgradeManager::Upgrade();
  const UpgradeGroup* group = NextGroup();
  TrainUpgradeableItem* item = group ? group->Item.Get() : nullptr;
  if (!item) {
    tl::Log::Error("TrainUpgradeManager: group {} has no item", _currentUpgradeId);
    return;
  }
  TrainUpgradeableItem::Result r = item->GlobalUpgrade();
  if (MainUpgradePanel* panel = MainUpgradePanel::Instance.Get())
    panel->Show(group->PreviewPrefab, group->Offset, group->Scale, kPreviewAngle, r.icon, r.name,
                r.oldValue, r.newValue);
  AddLevel();
  // Sent after both the item's level and the purchase count are stored, so listeners read the new
  // values.
  OnUpgrade.Invoke();
}

}  // namespace game
