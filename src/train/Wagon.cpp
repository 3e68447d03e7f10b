/*
 * Ties one car to the train's events. On creation it finds the mover and the train, then lets the
 * mover's move and stop events drive the animator's wheel speed and the train's health changes
 * rock the mesh. The subscriptions are kept together, and each handler looks its objects up again
 * through references when it runs.
 */
#include "train/Wagon.h"

#include "paths/PathMover.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "train/Train.h"

namespace game {

void Wagon::Describe(tl::Fields<Wagon>& f) {
  f.Field("_mesh", &Wagon::_mesh)
      .Field("_nextWagonLookPoint", &Wagon::_nextWagonLookPoint)
      .Field("_attackCollider", &Wagon::_attackCollider)
      .Field("_rotateWheelSpeed", &Wagon::_rotateWheelSpeed)
      .Field("_minMaxSwingPower", &Wagon::_minMaxSwingPower)
      .Field("_swingTime", &Wagon::_swingTime)
      .Field("_swingVibro", &Wagon::_swingVibro)
      .Field("Active", &Wagon::Active);
}

tl::Vec3 Wagon::NextWagonLookPosition() const {
  tl::SceneObject* point = _nextWagonLookPoint.Get();
  return point ? point->GetTransform().Position() : GetTransform().Position();
}

// Cars are placed beside the train in the level, not under it: the mover and the train are
// looked for among the parents first and then as the level's one train.
void Wagon::OnCreate() {
  _animator = GetObject().GetComponentInChildren<tl::Animator>(true);
  Train* train = GetObject().GetComponentInParent<Train>();
  if (!train) train = Train::Instance.Get();
  _pathMover = GetObject().GetComponentInParent<PathMover>();
  if (!_pathMover && train) _pathMover = train->GetObject().GetComponent<PathMover>();
  PathMover* mover = _pathMover.Get();
  // The wheel handlers need both the mover and the animator; the swing subscription further down
  // needs neither.
  if (mover && _animator) {
    _subscriptions += mover->OnMove.Subscribe(this, [this] {
      if (tl::Animator* a = _animator.Get(); a && _pathMover)
        a->SetFloat("wheelSpeed", _rotateWheelSpeed * _pathMover->MoveSpeed());
    });
    _subscriptions += mover->OnMoveStop.Subscribe(this, [this] {
      if (tl::Animator* a = _animator.Get()) a->SetFloat("wheelSpeed", 0);
    });
  }
  if (train && _mesh) _subscriptions += train->OnHealthChange.Subscribe(this, [this] { Swing(); });
}

void Wagon::Swing() {
  tl::SceneObject* meshObject = _mesh.Get();
  if (!meshObject) return;
  tl::Transform* mesh = &meshObject->GetTransform();
  tl::Tweens::Kill(*mesh);
  // A punch that was cut off may have left the mesh tilted; the reset keeps tilts from adding up.
  // The mesh's rest pose must therefore be the identity rotation.
  mesh->SetLocalRotation(tl::Quat::Identity());
  float p = tl::Random::Range(_minMaxSwingPower.x, _minMaxSwingPower.y);
  // The sign is drawn apart from the strength: a 7 becomes -7 about half the time, so the car
  // rocks to either side.
  if (tl::Random::Range(-1.0f, 1.0f) < 0) p = -p;
  tl::Tweens::PunchRotation(*mesh, tl::Vec3{0, 0, p}, _swingTime, _swingVibro, 1);
}

}  // namespace game
