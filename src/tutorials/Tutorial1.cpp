#include "platform/core/SceneObject.h"
#include "tutorials/Tutorial1.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "game/Analytics.h"
#include "game/Game.h"
#include "platform/data/Types.h"
#include "tutorials/TutorialSnapshot.h"
#include "waves/WaveManager.h"

namespace game {
namespace {

// Wave starts are counted from 0: the manager's own start on level load is the first.
constexpr int kHurryUpAfter = 1;
constexpr int kLastWave = 4;

}  // namespace

// No designer values: the count is play state.
void Tutorial1::Describe(tl::Fields<Tutorial1>&) {}

std::string Tutorial1::StepName() const {
  if (_completed) return "completed";
  if (ArmedForEmpty()) return "armed_for_empty";
  if (WatchingEnemy()) return "watching_enemy";
  if (ArmedForSpawn()) return "armed_for_spawn";
  return "counting";
}

void Tutorial1::OnCreate() { _snapshot = TutorialSnapshot::Add(*this); }

// The manager starts its first wave on its own start: this script must start before it, which
// the level gets by placing the script ahead of the wave manager.
void Tutorial1::OnStart() {
  if (WaveManager* waves = WaveManager::Instance())
    _waveChange = waves->OnWaveChange.Subscribe(this, [this] { WaveManager_OnWaveChange(); });
}

void Tutorial1::WaveManager_OnWaveChange() {
  int n = _currentWave;
  _currentWave += 1;
  if (n == kHurryUpAfter) {
    if (WaveManager* waves = WaveManager::Instance())
      _enemySpawn =
          waves->OnEnemySpawn.Subscribe(this, [this](Enemy* e) { WaveManager_OnEnemySpawn(e); });
    Analytics::SendEvent(kKillSimpleEvent);
  } else if (n == kLastWave) {
    _enemiesChange = EnemyManager::OnEnemiesChange.Subscribe(
        this, [this](int count) { EnemyManager_OnEnemiesChange(count); });
  }
}

void Tutorial1::WaveManager_OnEnemySpawn(Enemy* enemy) {
  _enemySpawn.Disconnect();
  if (enemy) _enemyDie = enemy->OnDie.Subscribe(this, [this] { Enemy_OnDie(); });
}

void Tutorial1::Enemy_OnDie() {
  _enemyDie.Disconnect();
  if (WaveManager* waves = WaveManager::Instance()) waves->NextWaveImmidiate();
  Analytics::SendEvent(kKillMiddleEvent);
}

void Tutorial1::EnemyManager_OnEnemiesChange(int count) {
  if (count != 0) return;
  _enemiesChange.Disconnect();
  _completed = true;
  if (Game* game = Game::Instance.Get()) game->CompleteLevel();
}

}  // namespace game
