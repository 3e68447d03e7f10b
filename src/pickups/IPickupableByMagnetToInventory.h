#pragma once
// What the hero's magnet trigger hands to his inventory rather than collecting itself.

namespace game {

class HeroInventory;

class IPickupableByMagnetToInventory {
 public:
  virtual ~IPickupableByMagnetToInventory() = default;
  virtual void Pickup(HeroInventory& inventory) = 0;
};

}  // namespace game
