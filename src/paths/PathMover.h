#pragma once
// Moves its object along a Waypath by distance at a set speed, facing the way it travels, and
// announces when motion begins, goes on, stops and reaches the end.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "paths/Waypath.h"
#include "platform/core/Ref.h"

namespace tl {
class Rigidbody;
template <class T>
class Fields;
}  // namespace tl

namespace game {


class PathMover : public tl::Behaviour {
 public:
  enum class UpdateMode { EveryFrame = 0, EveryPhysicsStep = 1, Physic = 2 };
  enum class EndMoveType { Stop = 0, Repeat = 1, PingPong = 2 };

  static void Describe(tl::Fields<PathMover>& f);

  Waypath* Path() const { return _waypath.Get(); }
  void SetPath(Waypath* path) { _waypath = path; }
  float MoveSpeed() const { return _moveSpeed; }
  void SetMoveSpeed(float speed) { _moveSpeed = speed; }
  UpdateMode Mode() const { return _updateMode; }
  void SetMode(UpdateMode mode) { _updateMode = mode; }
  bool IsMoving() const { return _isMoving; }
  // Raises OnMoveBegin or OnMoveStop before the flag changes, and nothing when it does not.
  void SetIsMoving(bool moving);

  // Places the object at the current distance.
  void UpdatePosition();
  void OnMoveInvoke() { OnMove.Invoke(); }

  void OnCreate() override;
  void EveryFrame() override;
  void EveryPhysicsStep() override;

  // Set directly, the distance moves without placing the object.
  float Distance = 0;

  tl::Event<> OnPathFinish;
  tl::Event<> OnMove;
  tl::Event<> OnMoveBegin;
  tl::Event<> OnMoveStop;

 protected:
  virtual void Move(float deltaTime);

  float _moveSpeed = 1;

 private:
  tl::Ref<Waypath> _waypath;
  bool _moveOnStart = false;
  float _distanceOnStart = 0;
  EndMoveType _endMoveType = EndMoveType::Stop;
  UpdateMode _updateMode = UpdateMode::EveryFrame;
  bool _lookDirection = true;
  tl::Ref<tl::Rigidbody> _rb;
  int _forwardMoving = +1;
  bool _isMoving = false;
};

}  // namespace game
