#pragma once
namespace game {
// The train's types and the guidance arrows, in a fixed order.
void RegisterTrainTypes();
}  // namespace game
