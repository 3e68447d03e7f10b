#pragma once
// The registry of living enemies, in the order they registered. Enemies add themselves on
// creation and leave at death or destruction; entries whose enemy is gone read as absent.
#include <vector>

#include "enemies/EnemyBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class EnemyManager {
 public:
  // Appends, then announces the count.
  static void AddEnemy(EnemyBase* enemy);
  // Removes the first occurrence if any, then announces the count in every case.
  static void RemoveEnemy(EnemyBase* enemy);
  // A fresh copy of the list.
  static std::vector<EnemyBase*> AliveEnemies();

  // Raised with the count after every change; outlives scene loads.
  static inline tl::Event<int> OnEnemiesChange;

 private:
  // Drops entries whose enemy was freed without leaving (an engine torn down at once).
  static void DropDestroyed();

  static inline std::vector<tl::Ref<EnemyBase>> _enemies;
};

}  // namespace game
