#pragma once
// Places dollars in the field while a level runs: one every interval, at a random bearing and a
// fixed distance from the hero, up to a limit per level.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class Dollar;

class MoneySpawner : public tl::Behaviour {
 public:
  static inline tl::Ref<MoneySpawner> Instance;

  static void Describe(tl::Fields<MoneySpawner>& f);

  // A continued level: the money already collected counts against the limit.
  void SetDataFromSaveData(int moneyCollected);
  // A level's own distance, interval and limit; a continued level's saved money still counts.
  void SetLevelPace(float radius, float delay, int limit);
  int CurrentSpawn() const { return _currentSpawn; }
  int MaxSpawnCount() const { return _maxSpawnCount; }

  void OnCreate() override;
  void OnStart() override;
  void WhenDestroyed() override;

 private:
  void Game_OnLevelBegin();
  void Game_OnLevelFinish();
  tl::Routine Spawning();
  void Spawn();

  tl::TemplateOf<Dollar> _prefab;
  int _moneyValue = 1;
  float _spawnRadius = 50;
  float _spawnDelay = 30;
  int _maxSpawnCount = 10;
  bool _activeSpawn = true;
  int _currentSpawn = 0;
  int _savedMoney = 0;
  tl::RoutineHandle _routine;
  tl::Connections _subscriptions;
};

}  // namespace game
