#pragma once
// A level's own pace of field dollars: handed to the game scene's money spawner before the
// level begins, so that one spawner serves every level.
#include "platform/core/Behaviour.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class LevelMoneySpawn : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<LevelMoneySpawn>& f);

  // Start, not creation: the game scene's spawner may be created after the level.
  void OnStart() override;

 private:
  float _spawnRadius = 16;
  float _spawnDelay = 20;
  int _maxSpawnCount = 8;
};

}  // namespace game
