#pragma once
namespace game {
// The enemies' types, in a fixed order.
void RegisterEnemyTypes();
}  // namespace game
