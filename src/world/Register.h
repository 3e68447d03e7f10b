#pragma once
namespace game {
// The ground streaming's types, in a fixed order.
void RegisterWorldTypes();
}  // namespace game
