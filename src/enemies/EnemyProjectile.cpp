/*
 * Moves a projectile in a straight line and casts a ray back over the step just made, leaving the
 * reaction to the derived class's OnHit.
 */
#include "enemies/EnemyProjectile.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void EnemyProjectile::Initialize(float damage) {
  _damage = damage;
  // Limits the life of a projectile that meets nothing solid.
  tl::Destroy(&GetObject(), kLifetime);
}

void EnemyProjectile::Fly(float dt) {
  // A projectile already marked for destruction must not move on and hit a second time.
  if (GetObject().IsDestroyPending()) return;
  tl::Transform& t = GetTransform();
  _prevPosition = t.Position();
  tl::Vec3 forward = t.Forward();
  // At speed 20 and a dt of 0.02, the step and its ray are 0.4 units long.
  t.SetPosition(_prevPosition + forward * (_speed * dt));
  float length = tl::Vec3::Distance(_prevPosition, t.Position());
  // A step of zero length, as with a dt of 0, leaves no path to sweep.
  if (length <= 0) return;
  auto hit = tl::Physics::Raycast(_prevPosition, forward, length, ~0u, tl::TriggerHits::Include);
  if (hit) OnHit(*hit);
}

void EnemyProjectile::StopUnlessTrigger(const tl::RayHit& hit) {
  if (!hit.collider->IsTrigger()) tl::Destroy(&GetObject());
}

}  // namespace game
