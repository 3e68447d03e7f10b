#pragma once
// An entry of the wave's spawn queue: a kind and how many of it are still to come.
#include "waves/EnemyType.h"

namespace game {

struct SpawnQueue {
  SpawnQueue(game::EnemyType type, int leftCount) : EnemyType(type), LeftCount(leftCount) {}
  bool operator==(const SpawnQueue&) const = default;

  game::EnemyType EnemyType;
  int LeftCount;
};

}  // namespace game
