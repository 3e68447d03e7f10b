/*
 * Registers the five component types of the enemies' ranged attacks under the string names given
 * here, as one step of the order that RegisterEnemyTypes keeps.
 */
#include "enemies/EnemyWeaponTypes.h"

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyBulletTrigger.h"
#include "enemies/EnemyFireball.h"
#include "enemies/EnemyFireballWeapon.h"
#include "enemies/EnemyWeapon.h"
#include "platform/data/Types.h"

namespace game {

void RegisterEnemyWeaponTypes() {
  using tl::Types;
  Types::Component<EnemyBullet>("EnemyBullet");
  Types::Component<EnemyFireball>("EnemyFireball");
  Types::Component<EnemyBulletTrigger>("EnemyBulletTrigger");
  Types::Component<EnemyWeapon>("EnemyWeapon");
  Types::Component<EnemyFireballWeapon>("EnemyFireballWeapon");
}

}  // namespace game
