#pragma once
namespace tl {

// Registers particle systems, trails and sprites with their records and enums, in a fixed
// order.
void RegisterEffectTypes();

}  // namespace tl
