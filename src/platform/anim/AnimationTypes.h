#pragma once
// Registers the animation types with the data layer (curves, the animator and the solvers) and
// the loaders of clips ("<path>.clip.json") and controllers ("<path>.controller.json") as assets.
namespace tl {

void RegisterAnimationTypes();

}  // namespace tl
