/*
 * Advances the fireball by each frame's time and damages what the base class's ray reports, if it
 * can take damage; a solid collider ends the flight either way.
 */
#include "enemies/EnemyFireball.h"

#include "enemies/IEnemyBulletDamageable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayHit.h"

namespace game {

void EnemyFireball::EveryFrame() { Fly(tl::Time::DeltaTime()); }

void EnemyFireball::OnHit(const tl::RayHit& hit) {
  if (auto* damageable = hit.collider->GetObject().GetComponent<IEnemyBulletDamageable>())
    damageable->ApplyEnemyBulletDamage(Damage(), hit.point, GetTransform().Forward());
  StopUnlessTrigger(hit);
}

}  // namespace game
