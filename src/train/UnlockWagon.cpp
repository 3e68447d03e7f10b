#include "train/UnlockWagon.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "train/Wagon.h"
#include "upgrades/TrainUpgradeManager.h"
#include "upgrades/TrainUpgradeableItem.h"

namespace game {

void UnlockWagon::OnCreate() {
  _upgrade = TrainUpgradeManager::OnUpgrade.Subscribe(this, [this] { CheckUnlock(); });
}

void UnlockWagon::WhenDestroyed() { _upgrade = {}; }

// The item is the car's own or that of an upgrade template nested in it.
TrainUpgradeableItem* UnlockWagon::Item() const {
  return GetObject().GetComponentInChildren<TrainUpgradeableItem>(true);
}

// The car's look is its children: hiding them keeps this behaviour alive to hear upgrades.
bool UnlockWagon::ApplyUnlock(float designed, float& upgraded) {
  TrainUpgradeableItem* item = Item();
  int level = item ? item->Level() : 0;
  bool unlocked = level != 0;
  if (unlocked) upgraded = designed + item->AddValue() / static_cast<float>(level) * (level - 1);
  if (Wagon* wagon = GetObject().GetComponent<Wagon>()) wagon->Active = unlocked;
  for (const auto& child : GetObject().Children())
    if (!child->GetComponent<TrainUpgradeableItem>()) child->SetActive(unlocked);
  for (tl::Collider* c : GetObject().GetComponents<tl::Collider>()) c->SetEnabled(unlocked);
  return unlocked;
}

}  // namespace game
