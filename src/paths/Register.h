#pragma once
namespace game {
// The paths' types, in a fixed order.
void RegisterPathTypes();
}  // namespace game
