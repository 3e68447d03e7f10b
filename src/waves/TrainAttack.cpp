/*
 * Describes a train attack as an enemy group's fields plus its kill threshold.
 */
#include "waves/TrainAttack.h"

#include "platform/data/Types.h"

namespace game {

void TrainAttack::Describe(tl::Fields<TrainAttack>& f) {
  auto base = f.AsBase<EnemySpawn>();
  EnemySpawn::Describe(base);
  f.Field("_afterKills", &TrainAttack::_afterKills);
}

}  // namespace game
