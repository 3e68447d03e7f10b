/*
 * Passes the level's three pace values to the shared money spawner once, at start; if there is no
 * spawner, nothing happens.
 */
#include "pickups/LevelMoneySpawn.h"

#include "pickups/MoneySpawner.h"
#include "platform/data/Types.h"

namespace game {

void LevelMoneySpawn::Describe(tl::Fields<LevelMoneySpawn>& f) {
  f.Field("_spawnRadius", &LevelMoneySpawn::_spawnRadius)
      .Field("_spawnDelay", &LevelMoneySpawn::_spawnDelay)
      .Field("_maxSpawnCount", &LevelMoneySpawn::_maxSpawnCount);
}

void LevelMoneySpawn::OnStart() {
  if (MoneySpawner* spawner = MoneySpawner::Instance.Get())
    spawner->SetLevelPace(_spawnRadius, _spawnDelay, _maxSpawnCount);
}

}  // namespace game
