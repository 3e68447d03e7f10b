#pragma once
// What the hero's magnet trigger collects when it touches it.

namespace game {

class IPickupableByMagnet {
 public:
  virtual ~IPickupableByMagnet() = default;
  virtual void Pickup() = 0;
};

}  // namespace game
