/*
 * Keeps the carried rail pieces in a vector whose back is the top of the stack, and asks the
 * StackGrid where each slot lies. Pickup and GetRailsItem announce a change only once the vector
 * is up to date, so listeners read the new Count. A piece destroyed while carried stays in Count
 * until GetRailsItem pops it.
 */
#include "railroad/HeroInventory.h"

#include "hero/StackGrid.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "railroad/Railroad.h"
#include "railroad/RailsItem.h"

namespace game {

constexpr float kHopPower = 4;
constexpr float kHopSeconds = 0.2f;

void HeroInventory::Describe(tl::Fields<HeroInventory>& f) {
  f.Field("_maxRailsInHands", &HeroInventory::_maxRailsInHands)
      .Field("_stackGrid", &HeroInventory::_stackGrid);
}

void HeroInventory::OnCreate() {
  Instance = this;
  if (!_stackGrid) _stackGrid = GetObject().GetComponent<StackGrid>();
}

void HeroInventory::WhenDestroyed() {
  // Clears the reference only if it still points here, so a hero created later keeps his own.
  if (Instance == this) Instance = nullptr;
}

bool HeroInventory::Pickup(RailsItem& item) {
  if (Count() >= _maxRailsInHands) return false;
  _rails.emplace_back(&item);
  tl::Vec3 position, rotation;
  // The piece is already in the vector, so its slot is Count() - 1; SpawnRailsItem asks before
  // adding and uses Count().
  if (StackGrid* grid = _stackGrid.Get()) grid->GetLocalPosition(Count() - 1, position, rotation);
  item.SetParentLocalPosition(&GetTransform(), position, rotation, kHopPower, kHopSeconds);
  OnInventoryChanged.Invoke();
  return true;
}

// Pieces destroyed while carried (the level ending under them) are skipped.
RailsItem* HeroInventory::GetRailsItem() {
  while (!_rails.empty()) {
    RailsItem* top = _rails.back().Get();
    _rails.pop_back();
    if (!top) continue;
    OnInventoryChanged.Invoke();
    return top;
  }
  return nullptr;
}

void HeroInventory::SpawnRailsItem() {
  Railroad* railroad = Railroad::Instance.Get();
  if (!railroad) return;
  tl::Vec3 position;
  tl::Quat rotation;
  if (StackGrid* grid = _stackGrid.Get()) grid->GetGlobalPosition(Count(), position, rotation);
  RailsItem* item = tl::Instantiate(railroad->RailsItemPrefab(), position, rotation);
  if (!item) return;
  item->GetTransform().SetParent(&GetTransform());
  item->PlaceInHand();
  _rails.emplace_back(item);
}

}  // namespace game
