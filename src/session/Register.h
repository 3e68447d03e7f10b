#pragma once
namespace game {
// The level save and the game's snapshot section, in a fixed order.
void RegisterSessionTypes();
}  // namespace game
