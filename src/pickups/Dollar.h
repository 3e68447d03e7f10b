#pragma once
// A dollar on the ground: collected, it adds to the money of the level.
#include "pickups/DropItem.h"
#include "pickups/IPickupableByMagnet.h"
#include "platform/core/Event.h"

namespace game {

class Dollar : public DropItem, public IPickupableByMagnet {
 public:
  // A dollar reached the hero, with its money (booked already when its flight began). The
  // HUD's count of the level's money follows arrivals, so it rises as the coin lands.
  static inline tl::Event<int> OnArrive;

  static void Describe(tl::Fields<Dollar>& f);

  void Pickup() override { DropItem::Pickup(); }
  void SetMoney(int value) { _money = value; }
  int Money() const { return _money; }

 protected:
  void OnPickup() override;
  void OnTake() override;

 private:
  int _money = 1;
};

}  // namespace game
