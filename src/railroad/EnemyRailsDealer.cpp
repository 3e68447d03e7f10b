/*
 * Listens for spawned enemies and puts rail pieces on those that have an EnemyInventory. OnStart
 * copies the enemies' share from the Railroad, so the Railroad must have worked it out by then.
 * From there on the count here is separate and falls with each piece handed over.
 */
#include "railroad/EnemyRailsDealer.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "railroad/EnemyInventory.h"
#include "railroad/Railroad.h"
#include "railroad/RailsItem.h"
#include "waves/WaveManager.h"

namespace game {

void EnemyRailsDealer::Describe(tl::Fields<EnemyRailsDealer>& f) {
  f.Field("_everyEnemy", &EnemyRailsDealer::_everyEnemy)
      .Field("_railsPerEnemy", &EnemyRailsDealer::_railsPerEnemy);
}

void EnemyRailsDealer::OnStart() {
  if (Railroad* railroad = Railroad::Instance.Get()) _railsLeft = railroad->RailsSpawnOnEnemies();
  if (WaveManager* waves = WaveManager::Instance())
    _spawn = waves->OnEnemySpawn.Subscribe(this, [this](Enemy* e) { WaveManager_OnEnemySpawn(e); });
}

void EnemyRailsDealer::WaveManager_OnEnemySpawn(Enemy* enemy) {
  Railroad* railroad = Railroad::Instance.Get();
  if (!enemy || !railroad || _railsLeft <= 0) return;
  EnemyInventory* inventory = enemy->GetObject().GetComponentInChildren<EnemyInventory>();
  if (!inventory) return;
  // Only carriers met while pieces remain are counted. With _everyEnemy at 3, carriers 0, 3 and 6
  // get pieces; the max keeps a setting of zero from causing a division by zero.
  if (_carriersSeen++ % std::max(1, _everyEnemy) != 0) return;
  int give = std::min(std::max(1, _railsPerEnemy), _railsLeft);
  for (int i = 0; i < give; ++i) {
    RailsItem* item =
        tl::Instantiate(railroad->RailsItemPrefab(), inventory->GetTransform().Position(), {});
    if (!item) return;
    inventory->AddRails(*item);
    _railsLeft -= 1;
  }
}

}  // namespace game
