#pragma once
// Registers the animation types with the data layer (curves, the animator and the solvers) and
// the loaders of clips ("<path>.clip.json") and controllers ("<path>.controller.json") as assets.
namespace tl {

void RegisterAnimationTypes();
// The enumerations and records of clip and controller files, once; their readers call it.
void RegisterAnimationFileRecords();

}  // namespace tl
