#pragma once
namespace game {
// The railroad's types, in a fixed order.
void RegisterRailroadTypes();
}  // namespace game
