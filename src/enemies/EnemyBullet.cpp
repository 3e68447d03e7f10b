/*
 * Moves the bullet once per physics step and, on a hit, either damages the object or notifies its
 * trigger component before the base class decides whether the flight ends.
 */
#include "enemies/EnemyBullet.h"

#include "enemies/EnemyBulletTrigger.h"
#include "enemies/IEnemyBulletDamageable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayHit.h"

namespace game {

void EnemyBullet::EveryPhysicsStep() { Fly(tl::Time::FixedDeltaTime()); }

// Damage takes precedence: an object with both components gets no BulletEnter call.
void EnemyBullet::OnHit(const tl::RayHit& hit) {
  tl::SceneObject& other = hit.collider->GetObject();
  if (auto* damageable = other.GetComponent<IEnemyBulletDamageable>())
    damageable->ApplyEnemyBulletDamage(Damage(), hit.point, GetTransform().Forward());
  else if (auto* trigger = other.GetComponent<EnemyBulletTrigger>())
    trigger->BulletEnter(*this);
  StopUnlessTrigger(hit);
}

}  // namespace game
