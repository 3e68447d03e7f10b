#pragma once
// The enemies of a level: four groups by kind, the pause between two spawns, and the groups that
// attack the train (none unless a level names them).
#include <vector>

#include "waves/EnemySpawn.h"
#include "waves/TrainAttack.h"

namespace game {

class Wave {
 public:
  static void Describe(tl::Fields<Wave>& f);

  const EnemySpawn& SimpleEnemies() const { return _simpleEnemies; }
  const EnemySpawn& StrongEnemies() const { return _strongEnemies; }
  const EnemySpawn& MiniBosses() const { return _miniBosses; }
  const EnemySpawn& Bosses() const { return _bosses; }
  float SpawnDelay() const { return _spawnDelay; }
  const std::vector<TrainAttack>& TrainAttacks() const { return _trainAttacks; }

 private:
  EnemySpawn _simpleEnemies;
  EnemySpawn _strongEnemies;
  EnemySpawn _miniBosses;
  EnemySpawn _bosses;
  float _spawnDelay = 1;
  std::vector<TrainAttack> _trainAttacks;
};

}  // namespace game
