#pragma once
// A car that exists only once its train upgrade is bought: hidden and out of the train at
// level 0, shown with its designed value at level 1, and one add value stronger per further
// level. It checks itself again after every train upgrade.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace game {

class TrainUpgradeableItem;

class UnlockWagon : public tl::Behaviour {
 public:
  void OnCreate() override;
  void WhenDestroyed() override;

  virtual void CheckUnlock() = 0;

 protected:
  // Unlocks or locks the car by the item's level; returns the upgraded value when unlocked.
  bool ApplyUnlock(float designed, float& upgraded);

 private:
  TrainUpgradeableItem* Item() const;

  tl::Connection _upgrade;
};

}  // namespace game
