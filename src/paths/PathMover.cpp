/*
 * Each update advances Distance, asks the Waypath for the point there and places the rigidbody or
 * the transform on it. Both update callbacks lead into the virtual Move behind the same checks of
 * mode, path and moving flag, so a subclass can replace the stepping and keep the gating.
 */
#include "paths/PathMover.h"

#include "paths/Waypath.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Types.h"
#include "platform/math/Quat.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void PathMover::Describe(tl::Fields<PathMover>& f) {
  f.Field("_waypath", &PathMover::_waypath)
      .Field("_moveSpeed", &PathMover::_moveSpeed)
      .Field("_moveOnStart", &PathMover::_moveOnStart)
      .Field("_distanceOnStart", &PathMover::_distanceOnStart)
      .Field("_endMoveType", &PathMover::_endMoveType)
      .Field("_updateMode", &PathMover::_updateMode)
      .Field("_lookDirection", &PathMover::_lookDirection);
}

void PathMover::OnCreate() {
  _rb = GetObject().GetComponent<tl::Rigidbody>();
  Distance = _distanceOnStart;
  if (_moveOnStart && _waypath) SetIsMoving(true);
}

void PathMover::SetIsMoving(bool moving) {
  if (moving == _isMoving) return;
  if (moving) {
    OnMoveBegin.Invoke();
  } else {
    OnMoveStop.Invoke();
  }
  _isMoving = moving;
}

void PathMover::EveryFrame() {
  if (_updateMode == UpdateMode::EveryFrame && _waypath && _isMoving) Move(tl::Time::DeltaTime());
}

void PathMover::EveryPhysicsStep() {
  // This takes in both EveryPhysicsStep and Physic. They step alike and part only in
  // UpdatePosition, where Physic drives the rigidbody.
  if (_updateMode != UpdateMode::EveryFrame && _waypath && _isMoving)
    Move(tl::Time::FixedDeltaTime());
}

void PathMover::Move(float deltaTime) {
  Distance += _moveSpeed * deltaTime * static_cast<float>(_forwardMoving);
  UpdatePosition();
  OnMove.Invoke();
  Waypath* path = _waypath.Get();
  if (!path) return;
  int newSense;
  // The end counts only in the current sense of travel. On a path of 10, a ping-pong mover turns
  // at 10.3; at 10.1 on the next step it is still past the end but does not turn again.
  if (_forwardMoving == +1 && Distance >= path->TotalDistance()) {
    newSense = -1;
  } else if (_forwardMoving == -1 && Distance <= 0) {
    newSense = +1;
  } else {
    return;
  }
  switch (_endMoveType) {
    case EndMoveType::PingPong:
      _forwardMoving = newSense;
      break;
    case EndMoveType::Repeat:
      Distance = 0;
      break;
    case EndMoveType::Stop:
      // Motion stops before the finish is announced, so a listener of OnPathFinish can start the
      // mover again.
      SetIsMoving(false);
      OnPathFinish.Invoke();
      break;
  }
}

void PathMover::UpdatePosition() {
  Waypath* path = _waypath.Get();
  if (!path) return;
  tl::Vec3 position = path->GetPosition(Distance);
  // Without a rigidbody, Physic falls through to moving the transform.
  if (_updateMode == UpdateMode::Physic) {
    if (tl::Rigidbody* rb = _rb.Get()) {
      rb->SetPosition(position);
      rb->SetRotation(tl::Quat::LookRotation(path->GetDirection(Distance)));
      return;
    }
  }
  tl::Transform& t = GetTransform();
  t.SetPosition(position);
  if (_lookDirection) t.SetForward(path->GetDirection(Distance));
}

}  // namespace game
