/*
 * Maps a wave's data keys to its members; the groups and attacks are records with field lists of
 * their own.
 */
#include "waves/Wave.h"

#include "platform/data/Types.h"

namespace game {

void Wave::Describe(tl::Fields<Wave>& f) {
  f.Field("_simpleEnemies", &Wave::_simpleEnemies)
      .Field("_strongEnemies", &Wave::_strongEnemies)
      .Field("_miniBosses", &Wave::_miniBosses)
      .Field("_bosses", &Wave::_bosses)
      .Field("_spawnDelay", &Wave::_spawnDelay)
      .Field("_trainAttacks", &Wave::_trainAttacks);
}

}  // namespace game
