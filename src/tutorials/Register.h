#pragma once
namespace game {
// The scripts of the first levels and their footsteps trail.
void RegisterTutorialTypes();
}  // namespace game
