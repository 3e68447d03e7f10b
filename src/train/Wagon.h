#pragma once
// One car of the train, the locomotive included: the train places it on the track, it rocks
// when the train is hit, turns its wheels with the train's speed and offers the box enemies
// aim at.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class Animator;
class BoxCollider;
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class PathMover;

class Wagon : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<Wagon>& f);

  tl::Vec3 NextWagonLookPosition() const;
  tl::BoxCollider* AttackCollider() const { return _attackCollider.Get(); }

  void OnCreate() override;

  // The car is part of the train: only active cars are placed and targeted.
  bool Active = true;

 private:
  void Swing();

  tl::Ref<tl::SceneObject> _mesh;
  tl::Ref<tl::SceneObject> _nextWagonLookPoint;
  tl::Ref<tl::BoxCollider> _attackCollider;
  float _rotateWheelSpeed = 1;
  tl::Vec2 _minMaxSwingPower{5, 10};
  float _swingTime = 0.3f;
  int _swingVibro = 10;
  tl::Ref<tl::Animator> _animator;
  tl::Ref<PathMover> _pathMover;
  tl::Connections _subscriptions;
};

}  // namespace game
