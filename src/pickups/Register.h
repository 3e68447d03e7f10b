#pragma once
namespace game {
// The pickups' types, in a fixed order.
void RegisterPickupTypes();
}  // namespace game
