#pragma once
namespace game {
// Registers the interface's component types, in a fixed order.
void RegisterUITypes();
}  // namespace game
