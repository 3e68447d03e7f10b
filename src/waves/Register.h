#pragma once
namespace game {
// The waves' types, in a fixed order.
void RegisterWaveTypes();
}  // namespace game
