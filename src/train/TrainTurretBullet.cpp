/*
 * Moves the bullet one step ahead and then casts a ray over the very stretch it covered, so a thin
 * collider between two positions is not skipped: at speed 50 and a step of 0.02 s the ray is 1 m
 * long.
 */
#include "train/TrainTurretBullet.h"

#include "enemies/IHeroBulletDamageable.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Types.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void TrainTurretBullet::Describe(tl::Fields<TrainTurretBullet>& f) {
  f.Field("_speed", &TrainTurretBullet::_speed);
}

void TrainTurretBullet::Initialize(float damage) {
  _damage = damage;
  // A bullet that hits nothing is still removed after kLifetime.
  tl::Destroy(&GetObject(), kLifetime);
  _prevPosition = GetTransform().Position();
}

void TrainTurretBullet::EveryPhysicsStep() {
  tl::Transform& t = GetTransform();
  _prevPosition = t.Position();
  tl::Vec3 forward = t.Forward();
  float step = _speed * tl::Time::FixedDeltaTime();
  t.SetPosition(_prevPosition + forward * step);
  auto hit = tl::Physics::Raycast(_prevPosition, forward, step);
  if (!hit || !hit->collider) return;
  // The members are still read below, which relies on the object outliving this call. Whatever was
  // hit, damageable or not, ends the flight.
  tl::Destroy(&GetObject());
  if (auto* target = hit->collider->GetObject().GetComponent<IHeroBulletDamageable>())
    target->ApplyHeroBulletDamage(hit->point, forward, _damage);
}

}  // namespace game
