#pragma once
namespace game {
// The shared sound and hit effects.
void RegisterPresentationTypes();
}  // namespace game
