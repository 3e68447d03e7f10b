/*
 * Binds an enemy group's two data keys to the members behind them.
 */
#include "waves/EnemySpawn.h"

#include "enemies/Enemy.h"
#include "platform/data/Types.h"

namespace game {

void EnemySpawn::Describe(tl::Fields<EnemySpawn>& f) {
  f.Field("_enemies", &EnemySpawn::_enemies).Field("_count", &EnemySpawn::_count);
}

}  // namespace game
