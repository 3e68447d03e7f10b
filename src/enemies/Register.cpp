/*
 * Fills the type registry with the enemies' enums, components and snapshot record. It is a plain
 * sequence without input: the hit-kind enum first, then the weapon types through
 * RegisterEnemyWeaponTypes, then the attack-order enum and the enemy's own types.
 */
#include "enemies/Register.h"

#include "enemies/Discoloration.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnimator.h"
#include "enemies/EnemyAttackTrail.h"
#include "enemies/EnemyHealthBar.h"
#include "enemies/EnemyMeshBlinking.h"
#include "enemies/EnemySnapshot.h"
#include "enemies/EnemySounds.h"
#include "enemies/EnemyWeaponTypes.h"
#include "presentation/HeroDamageType.h"
#include "hero/MeshBlinking.h"
#include "platform/data/Types.h"

namespace game {

void RegisterEnemyTypes() {
  // Each string is paired with its value by hand, so a new HeroDamageType value needs its own
  // entry here to have a name.
  tl::Types::Enum<HeroDamageType>("HeroDamageType", {{"SimpleHit", HeroDamageType::SimpleHit},
                                                     {"BulletHit", HeroDamageType::BulletHit},
                                                     {"BigBlood", HeroDamageType::BigBlood}});
  RegisterEnemyWeaponTypes();
  tl::Types::Enum<EnemyAnimator::AttackType>("EnemyAttackType",
                                             {{"Random", EnemyAnimator::AttackType::Random},
                                              {"ByTurns", EnemyAnimator::AttackType::ByTurns}});
  tl::Types::Component<Enemy>("Enemy");
  tl::Types::Record<EnemySnapshot>("EnemySnapshot");
  // Stands after the Record call, so the snapshot type is already registered when this runs.
  EnemySnapshot::AddToGame();
  tl::Types::Component<Discoloration>("Discoloration");
  tl::Types::Component<EnemyAnimator>("EnemyAnimator");
  tl::Types::Component<EnemyAttackTrail>("EnemyAttackTrail");
  tl::Types::Component<EnemyHealthBar>("EnemyHealthBar");
  tl::Types::Component<EnemySounds>("EnemySounds");
  tl::Types::Component<EnemyMeshBlinking>("EnemyMeshBlinking");
}

}  // namespace game
