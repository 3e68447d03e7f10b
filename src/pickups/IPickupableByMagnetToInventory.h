#pragma once
// What the hero's magnet trigger hands to his inventory rather than collecting itself. The
// item finds the inventory from the magnet's object.

namespace tl {
class SceneObject;
}

namespace game {

class IPickupableByMagnetToInventory {
 public:
  virtual ~IPickupableByMagnetToInventory() = default;
  virtual void Pickup(tl::SceneObject& magnet) = 0;
};

}  // namespace game
