#pragma once
// An experience crystal: collected, it gives the hero experience.
#include "pickups/DropItem.h"
#include "pickups/IPickupableByMagnet.h"

namespace game {

class XPCrystall : public DropItem, public IPickupableByMagnet {
 public:
  static void Describe(tl::Fields<XPCrystall>& f);

  void Pickup() override { DropItem::Pickup(); }
  int XP() const { return _xp; }

 protected:
  void OnPickup() override;
  void OnTake() override;

 private:
  int _xp = 1;
};

}  // namespace game
