/*
 * A request fixes the target and the sense of travel, and the overridden Move steps towards it
 * while the base class still decides when Move runs.
 */
#include "paths/PathMoverToDistance.h"

#include <algorithm>

#include "platform/data/Types.h"

namespace game {

void PathMoverToDistance::Describe(tl::Fields<PathMoverToDistance>& f) {
  tl::Fields<PathMover> base = f.AsBase<PathMover>();
  PathMover::Describe(base);
  f.Field("_targetDistance", &PathMoverToDistance::_targetDistance);
}

void PathMoverToDistance::MoveToDistance(float distance) {
  _targetDistance = distance;
  _direction = distance >= Distance ? +1 : -1;
  SetIsMoving(true);
}

// No end handling: the target is never overshot, so the path's ends do not matter.
void PathMoverToDistance::Move(float deltaTime) {
  float next = Distance + _moveSpeed * deltaTime * static_cast<float>(_direction);
  // Clamping lands on the target itself: from 4.9 towards 5, a step of 0.3 gives exactly 5, which
  // the equality test below relies on.
  Distance = _direction <= 0 ? std::max(next, _targetDistance) : std::min(next, _targetDistance);
  UpdatePosition();
  OnMoveInvoke();
  if (Distance == _targetDistance) {
    // Stopping comes first, so a listener may request a new distance at once without this call
    // cancelling it.
    SetIsMoving(false);
    OnDestination.Invoke();
  }
}

}  // namespace game
