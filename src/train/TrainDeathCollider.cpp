#include "train/TrainDeathCollider.h"

#include "enemies/Enemy.h"
#include "paths/PathMover.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void TrainDeathCollider::Describe(tl::Fields<TrainDeathCollider>& f) {
  f.Field("_damage", &TrainDeathCollider::_damage)
      .Field("_pushForce", &TrainDeathCollider::_pushForce);
}

void TrainDeathCollider::OnCreate() {
  _pathMover = GetObject().GetComponentInParent<PathMover>();
  if (PathMover* mover = _pathMover.Get()) {
    _subscriptions += mover->OnMoveBegin.Subscribe(this, [this] { _enabled = true; });
    _subscriptions += mover->OnMoveStop.Subscribe(this, [this] { _enabled = false; });
  }
}

void TrainDeathCollider::WhenTriggerEnter(tl::Collider& other) {
  if (!_enabled) return;
  Enemy* enemy = other.GetObject().GetComponentInParent<Enemy>();
  if (enemy && !enemy->IsDead()) HitEnemy(*enemy);
}

// Sideways, away from the track, never forward: shoving along the travel would only let the
// train hit the same enemy again.
tl::Vec3 TrainDeathCollider::PushDirection(tl::Vec3 enemyPosition) const {
  tl::Vec3 forward = GetTransform().Forward();
  tl::Vec3 side{forward.z, 0, -forward.x};
  tl::Vec3 offset = enemyPosition - GetTransform().Position();
  float sense = offset.x * side.x + offset.z * side.z >= 0 ? 1.0f : -1.0f;
  return side * sense;
}

// The shove stops short of the first solid in its way and lands only on the navmesh, so an
// enemy never ends up inside a wall or off the walkable ground.
void TrainDeathCollider::HitEnemy(Enemy& enemy) {
  tl::SceneObject& body = enemy.GetObject();
  tl::Vec3 from = body.GetTransform().Position();
  tl::Vec3 direction = PushDirection(from);
  float push = _pushForce * kPushMetresPerForce;
  tl::Vec3 probe = from + tl::Vec3{0, 0.5f, 0};
  for (const tl::RayHit& hit :
       tl::Physics::RaycastAll(probe, direction, push, tl::Physics::kDefaultLayers,
                               tl::TriggerHits::Ignore)) {
    if (hit.collider && hit.collider->GetObject().GetComponentInParent<Enemy>() == &enemy)
      continue;
    push = std::max(0.0f, hit.distance - 0.5f);
    break;
  }
  if (tl::NavAgent* agent = body.GetComponent<tl::NavAgent>(); agent && push > 0)
    agent->Warp(from + direction * push);
  enemy.ApplyDamage(_damage);
}

}  // namespace game
