#pragma once
// Hands the railroad's pieces meant for enemies to enemies of the wave as they spawn, so that
// the railway can be finished: one piece to every n-th spawned enemy that can carry, until
// the railroad's share for enemies is given out.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class Enemy;

class EnemyRailsDealer : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<EnemyRailsDealer>& f);

  int RailsLeft() const { return _railsLeft; }
  int EveryEnemy() const { return _everyEnemy; }
  int RailsPerEnemy() const { return _railsPerEnemy; }

  void OnStart() override;

 private:
  void WaveManager_OnEnemySpawn(Enemy* enemy);

  int _everyEnemy = 3;
  int _railsPerEnemy = 1;
  int _railsLeft = 0;
  int _carriersSeen = 0;
  tl::Connection _spawn;
};

}  // namespace game
