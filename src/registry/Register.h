#pragma once
namespace game {
// Registers the game's types with the data layer, in a fixed order.
void RegisterGameTypes();
}  // namespace game
