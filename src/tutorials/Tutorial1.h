#pragma once
// The waves level's script: it counts the wave manager's wave starts. After the second it
// starts the next wave at once when the first enemy spawned after it dies; after the fifth it
// ends the level as soon as no enemy is left.
#include <string>

#include "game/ILevelTutorial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class Enemy;

class Tutorial1 : public tl::Behaviour, public ILevelTutorial {
 public:
  static constexpr const char* kKillSimpleEvent = "tutorial_1_kill_simple";
  static constexpr const char* kKillMiddleEvent = "tutorial_1_kill_middle";

  static void Describe(tl::Fields<Tutorial1>& f);

  int CurrentWave() const { return _currentWave; }
  bool ArmedForSpawn() const { return _enemySpawn.Connected(); }
  bool WatchingEnemy() const { return _enemyDie.Connected(); }
  bool ArmedForEmpty() const { return _enemiesChange.Connected(); }
  bool Completed() const { return _completed; }
  // The furthest of the above that holds, for the automation snapshot.
  std::string StepName() const;

  void OnCreate() override;
  void OnStart() override;

 private:
  void WaveManager_OnWaveChange();
  void WaveManager_OnEnemySpawn(Enemy* enemy);
  void Enemy_OnDie();
  void EnemyManager_OnEnemiesChange(int count);

  int _currentWave = 0;
  bool _completed = false;
  tl::Connection _waveChange, _enemySpawn, _enemyDie, _enemiesChange, _snapshot;
};

}  // namespace game
