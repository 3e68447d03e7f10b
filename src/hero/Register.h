#pragma once
namespace game {
// The hero's types, in a fixed order; MeshBlinking before the flashes built on it.
void RegisterHeroTypes();
}  // namespace game
