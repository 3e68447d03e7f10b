/*
 * Runs a routine from level begin to level finish that waits, places a dollar near the hero and
 * repeats until the limit is reached. The saved sum and the level's pace may arrive in either
 * order, since the sum is remembered as well as taken off the current limit.
 */
#include "pickups/MoneySpawner.h"

#include "game/Game.h"
#include "hero/Hero.h"
#include "pickups/Dollar.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/math/Quat.h"

namespace game {

void MoneySpawner::Describe(tl::Fields<MoneySpawner>& f) {
  f.Field("_prefab", &MoneySpawner::_prefab)
      .Field("_moneyValue", &MoneySpawner::_moneyValue)
      .Field("_spawnRadius", &MoneySpawner::_spawnRadius)
      .Field("_spawnDelay", &MoneySpawner::_spawnDelay)
      .Field("_maxSpawnCount", &MoneySpawner::_maxSpawnCount)
      .Field("_activeSpawn", &MoneySpawner::_activeSpawn);
}

void MoneySpawner::OnCreate() { Instance = this; }

void MoneySpawner::SetDataFromSaveData(int moneyCollected) {
  _savedMoney = moneyCollected;
  _maxSpawnCount -= moneyCollected;
}

void MoneySpawner::SetLevelPace(float radius, float delay, int limit) {
  _spawnRadius = radius;
  _spawnDelay = delay;
  // Starts again from the level's own limit, so the saved sum is not taken off twice: 8 with 3
  // saved gives 5.
  _maxSpawnCount = limit - _savedMoney;
}

void MoneySpawner::WhenDestroyed() {
  // A spawner destroyed after another has taken its place must not clear the newer one.
  if (Instance == this) Instance = nullptr;
}

void MoneySpawner::OnStart() {
  Game* game = Game::Instance.Get();
  if (!game) return;
  _subscriptions += game->OnLevelBegin.Subscribe(this, [this] { Game_OnLevelBegin(); });
  _subscriptions += game->OnLevelFinish.Subscribe(this, [this] { Game_OnLevelFinish(); });
}

void MoneySpawner::Game_OnLevelBegin() {
  if (_activeSpawn) _routine = StartRoutine(Spawning());
}

void MoneySpawner::Game_OnLevelFinish() { StopRoutine(_routine); }

tl::Routine MoneySpawner::Spawning() {
  while (_currentSpawn < _maxSpawnCount) {
    // The wait comes first, so a delay of 20 puts the first dollar 20 seconds into the level.
    co_await tl::WaitSeconds(_spawnDelay);
    Spawn();
  }
}

// The dollar lies there from the start, without a hop, until the magnet touches it.
void MoneySpawner::Spawn() {
  // Counted before the hero check, so a turn without a hero still uses up one of the limit.
  _currentSpawn += 1;
  Hero* hero = Hero::Instance.Get();
  if (!hero) return;
  tl::Quat bearing = tl::Quat::AngleAxis(tl::Random::Range(0.0f, 360.0f), tl::Vec3::Up());
  tl::Vec3 at = hero->GetTransform().Position() + bearing * tl::Vec3::Forward() * _spawnRadius;
  if (Dollar* dollar = tl::Instantiate(_prefab, at, tl::Quat::Identity()))
    dollar->SetMoney(_moneyValue);
}

}  // namespace game
