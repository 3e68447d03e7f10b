#pragma once
// The enemies of a level: four groups by kind and the pause between two spawns.
#include "waves/EnemySpawn.h"

namespace game {

class Wave {
 public:
  static void Describe(tl::Fields<Wave>& f);

  const EnemySpawn& SimpleEnemies() const { return _simpleEnemies; }
  const EnemySpawn& StrongEnemies() const { return _strongEnemies; }
  const EnemySpawn& MiniBosses() const { return _miniBosses; }
  const EnemySpawn& Bosses() const { return _bosses; }
  float SpawnDelay() const { return _spawnDelay; }

 private:
  EnemySpawn _simpleEnemies;
  EnemySpawn _strongEnemies;
  EnemySpawn _miniBosses;
  EnemySpawn _bosses;
  float _spawnDelay = 1;
};

}  // namespace game
