#pragma once
// How a tween repeats and which clock drives it.
namespace tl {

enum class LoopType {
  Restart,      // every loop plays from the start again
  Yoyo,         // loops alternate forwards and backwards
  Incremental,  // every loop continues from where the last one ended
};

enum class TweenUpdate {
  ScaledTime,   // stops while the time scale is 0
  RealTime,     // ignores the time scale
  PhysicsStep,  // advances by the fixed step inside each physics step
};

}  // namespace tl
