#pragma once
// The front of the moving train: an enemy it runs into takes a blow and is shoved aside, off
// the track. A standing train hurts nobody.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class Collider;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Enemy;
class PathMover;

class TrainDeathCollider : public tl::Behaviour {
 public:
  // Push force per metre of shove: the default 100 moves an enemy 2 m aside.
  static constexpr float kPushMetresPerForce = 0.02f;

  static void Describe(tl::Fields<TrainDeathCollider>& f);

  void OnCreate() override;
  void WhenTriggerEnter(tl::Collider& other) override;

 private:
  void HitEnemy(Enemy& enemy);
  tl::Vec3 PushDirection(tl::Vec3 enemyPosition) const;

  float _damage = 100;
  float _pushForce = 100;
  tl::Ref<PathMover> _pathMover;
  bool _enabled = false;
  tl::Connections _subscriptions;
};

}  // namespace game
