#pragma once
// A group of a wave that goes for the train instead of the hero. It comes out once `_afterKills`
// enemies of the wave are dead and the attack before it is over; the train-attack wave lasts
// until its last enemy is dead or the train is destroyed.
#include "waves/EnemySpawn.h"

namespace game {

class TrainAttack : public EnemySpawn {
 public:
  static void Describe(tl::Fields<TrainAttack>& f);

  int AfterKills() const { return _afterKills; }

 private:
  int _afterKills = 0;
};

}  // namespace game
