/*
 * The bullet moves itself each physics step and then casts a ray over the stretch just covered, so
 * a fast one does not skip thin targets. Initialize gives it its damage, its hit count and its
 * lifetime.
 */
#include "perks/HeroCrossBullet.h"

#include <algorithm>

#include "enemies/IHeroBulletDamageable.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void HeroCrossBullet::Describe(tl::Fields<HeroCrossBullet>& f) {
  f.Field("_speed", &HeroCrossBullet::_speed);
}

void HeroCrossBullet::Initialize(float damage, int hits) {
  _damage = damage;
  _shotEnemiesLeft = hits;
  tl::Destroy(&GetObject(), kLifetime);
}

void HeroCrossBullet::EveryPhysicsStep() {
  // A step may still run once destruction is pending, and must not deal damage.
  if (GetObject().IsDestroyPending()) return;
  tl::Transform& t = GetTransform();
  _prevPosition = t.Position();
  tl::Vec3 forward = t.Forward();
  float step = _speed * tl::Time::FixedDeltaTime();
  t.SetPosition(_prevPosition + forward * step);
  if (step <= 0) return;
  // The ray starts behind the old position and is longer by the same amount, so it ends at the new
  // one. Successive rays overlap, and the list of colliders already met keeps one from being
  // struck twice.
  tl::Vec3 from = _prevPosition - forward * kBackstep;
  for (const tl::RayHit& hit : tl::Physics::RaycastAll(from, forward, step + kBackstep)) {
    if (std::find(_hit.begin(), _hit.end(), hit.collider) != _hit.end()) continue;
    _hit.emplace_back(hit.collider);
    if (!Hit(hit)) {
      tl::Destroy(&GetObject());
      return;
    }
  }
}

bool HeroCrossBullet::Hit(const tl::RayHit& hit) {
  auto* damageable = hit.collider->GetObject().GetComponent<IHeroBulletDamageable>();
  // Colliders that take no damage stop the bullet if solid and let it through if triggers.
  if (!damageable) return hit.collider->IsTrigger();
  tl::Vec3 forward = GetTransform().Forward();
  damageable->ApplyHeroBulletDamage(hit.point, forward, _damage);
  // A damageable that is no enemy takes the damage but ends the flight.
  if (!damageable->IsEnemy()) return false;
  // With 3 hits, the first two enemies are pierced and the third stops the bullet.
  return --_shotEnemiesLeft > 0;
}

}  // namespace game
