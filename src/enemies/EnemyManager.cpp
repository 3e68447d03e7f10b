/*
 * Keeps one static list of enemies and announces its size after an add or a removal; the public
 * methods first purge entries whose enemy is gone, so neither the count nor the returned pointers
 * include them.
 */
#include "enemies/EnemyManager.h"

#include <algorithm>

namespace game {

// Duplicates are not filtered: an enemy added twice counts twice and needs two removals.
void EnemyManager::AddEnemy(EnemyBase* enemy) {
  DropDestroyed();
  _enemies.emplace_back(enemy);
  OnEnemiesChange.Invoke(static_cast<int>(_enemies.size()));
}

void EnemyManager::RemoveEnemy(EnemyBase* enemy) {
  DropDestroyed();
  auto it = std::find_if(_enemies.begin(), _enemies.end(),
                         [enemy](const tl::Ref<EnemyBase>& e) { return e.Get() == enemy; });
  if (it != _enemies.end()) _enemies.erase(it);
  OnEnemiesChange.Invoke(static_cast<int>(_enemies.size()));
}

// The pointers are raw and do not follow an enemy's destruction, so ask again rather than store
// them.
std::vector<EnemyBase*> EnemyManager::AliveEnemies() {
  DropDestroyed();
  std::vector<EnemyBase*> out;
  out.reserve(_enemies.size());
  for (const tl::Ref<EnemyBase>& e : _enemies) out.push_back(e.Get());
  return out;
}

void EnemyManager::DropDestroyed() {
  std::erase_if(_enemies, [](const tl::Ref<EnemyBase>& e) { return !e; });
}

}  // namespace game
