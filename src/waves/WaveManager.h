#pragma once
// The one spawner of a level's enemies. It splits the level's wave into a queue of kinds,
// spawns them one at a time just beyond the screen edge in the direction the hero runs, keeps
// at most a set number alive, and wins the level when every enemy of the wave is dead. The
// wave's train attacks come out between them, once enough of the wave is dead, and go for the
// train.
#include <functional>
#include <string>
#include <vector>

#include "game/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "waves/SpawnQueue.h"
#include "waves/Wave.h"
#include "waves/WaveProgress.h"

namespace tl {
struct RayHit;
}

namespace game {

class Enemy;

class WaveManager : public Singleton<WaveManager> {
 public:
  static void Describe(tl::Fields<WaveManager>& f);

  // Rebuilds the queue from the wave and restarts the counts; spawning is not switched on.
  void NextWave();
  // The same, with the next spawn due at once.
  void NextWaveImmidiate();
  // A point beyond the screen edge, ahead of the hero most of the time, above ground that is
  // not outside the level; `rotation` faces the hero. The world origin when none is found.
  tl::Vec3 GetSpawnPosition(tl::Quat& rotation) const;
  // Continue from a save: the wave `currentWave` with the enemies killed then (by kind) taken
  // out of the queue; those alive then come back first. Empty counts start the wave afresh.
  void SetDataFromSaveData(int currentWave, const std::vector<int>& spawned,
                           const std::vector<int>& killed);
  // Why saved counts cannot belong to this level's wave (more of a kind than it holds, or all
  // of it dead); empty when they can.
  std::string ImpossibleProgress(const std::vector<int>& spawned,
                                 const std::vector<int>& killed) const;
  // Where the main camera's ray through a viewport point meets the ground plane y = 0.
  static tl::Vec3 GroundPosition(tl::Vec2 viewportPoint);

  int CurrentWaveId() const { return _currentWave; }
  bool TrainAttackWave() const { return _trainAttackWave; }
  // Enemies of the latest train attack killed, and how many it holds.
  int TrainAttackKilled() const { return _trainAttackKilled; }
  int TrainAttackTotal() const { return _trainAttackTotal; }
  bool BossAttack() const { return _bossAttack; }
  int DeadEnemies() const { return _deadEnemies; }
  int TotalEnemies() const { return _totalEnemies; }
  int AliveEnemies() const { return _aliveEnemies; }
  bool Active() const { return _active; }
  float OffsetScreenSpawn() const { return _offsetScreenSpawn; }
  const std::vector<SpawnQueue>& Queue() const { return _spawnQueue; }
  const WaveProgress& Progress() const { return _progress; }
  // The hero's running direction, smoothed over physics steps; zero while he stands.
  tl::Vec3 HeroLerpDirection() const { return _heroLerpDirection; }

  tl::Event<> OnWaveChange;
  tl::Event<> OnEnemiesChange;
  tl::Event<Enemy*> OnEnemySpawn;
  tl::Event<> OnBossAttackStart;
  tl::Event<> OnBossAttackEnd;
  // Around a train attack while the train lives; `TrainAttackWave` is true between them.
  tl::Event<> OnTrainsWaveStart;
  tl::Event<> OnTrainsWaveEnd;

  void OnStart() override;
  void EveryFrame() override;
  void EveryPhysicsStep() override;

 private:
  void BuildQueue();
  void SpawnEnemy();
  void WaitForCamera();
  const EnemySpawn& GroupOf(EnemyType type) const;
  void Spawn(EnemyType type);
  Enemy* Make(const std::vector<tl::TemplateOf<Enemy>>& templates);
  void Watch(Enemy& enemy, std::function<void()> onDie);
  bool TrainAttacksLeft() const;
  bool TrainAttackDue() const;
  void StartTrainAttack();
  void SpawnAttacker();
  void TrainAttacker_OnDie(int attack);
  void EndTrainAttackWhenOver();
  void EndTrainAttack();
  void Train_OnDestroy();
  void TakeOutOfQueue(EnemyType type, int count);
  void Enemy_OnDie(EnemyType type);
  void CountOut();
  bool TrySpawnPoint(tl::Vec3 hero, int outsideLayer, tl::Vec3& point, tl::Quat& rotation) const;
  float SpawnAngle() const;

  Wave _wave;
  float _offsetScreenSpawn = 2;
  int _maxEnemiesOnScreen = 20;
  bool _active = false;
  int _currentWave = 0;
  float _currentDelay = 0;
  std::vector<SpawnQueue> _spawnQueue;
  tl::Vec3 _heroPrevPosition;
  tl::Vec3 _heroLerpDirection;
  int _aliveEnemies = 0;
  int _totalEnemies = 0;
  int _deadEnemies = 0;
  WaveProgress _progress;
  bool _trainAttackWave = false;
  int _nextTrainAttack = 0;
  // Each started attack gets a new number, so late deaths of an older one are not counted.
  int _trainAttackSerial = 0;
  int _attackersToSpawn = 0;
  int _trainAttackKilled = 0;
  int _trainAttackTotal = 0;
  std::vector<tl::Ref<Enemy>> _trainAttackers;
  bool _bossAttack = false;
  bool _warnedNoCamera = false;

  tl::Connection _levelBegin, _levelFinish, _snapshot, _trainDestroy;
  std::vector<tl::Connection> _deaths;
};

}  // namespace game
