#include "platform/core/SceneObject.h"
#include "tutorials/WaveChain.h"

#include "platform/data/Types.h"
#include "waves/WaveManager.h"

namespace game {

void WaveChain::Describe(tl::Fields<WaveChain>& f) {
  f.Field("_waveStarts", &WaveChain::_waveStarts);
}

void WaveChain::OnStart() {
  WaveManager* waves = WaveManager::Instance();
  if (!waves) return;
  _waveChange = waves->OnWaveChange.Subscribe(this, [this] { _started += 1; });
  _spawn = waves->OnEnemySpawn.Subscribe(this, [this](Enemy*) { StartNextIfDue(); });
  _enemiesChange = waves->OnEnemiesChange.Subscribe(this, [this] { StartNextIfDue(); });
}

// The manager stops spawning for good once its queue runs dry, and wins the level once a wave
// is all dead: the next wave must come before either.
void WaveChain::StartNextIfDue() {
  WaveManager* waves = WaveManager::Instance();
  if (!waves || _started >= _waveStarts) return;
  int toSpawn = 0;
  for (const SpawnQueue& entry : waves->Queue()) toSpawn += entry.LeftCount;
  bool spawnedOut = toSpawn == 0 && waves->TotalEnemies() > 0;
  bool lastLeft = waves->DeadEnemies() > 0 && waves->DeadEnemies() >= waves->TotalEnemies() - 1;
  if (spawnedOut || lastLeft) waves->NextWave();
}

}  // namespace game
