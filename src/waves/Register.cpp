/*
 * Enters the wave data records and scene components in the type registry under their string names.
 */
#include "waves/Register.h"

#include "platform/data/Types.h"
#include "waves/EnemyAntiStuck.h"
#include "waves/EnemySpawn.h"
#include "waves/LevelProgressBar.h"
#include "waves/TrainAttack.h"
#include "waves/Wave.h"
#include "waves/WaveManager.h"
#include "waves/WaveSnapshot.h"

namespace game {

void RegisterWaveTypes() {
  // TrainAttack derives from EnemySpawn, and Wave holds both, so the parts are registered before
  // the whole.
  tl::Types::Record<EnemySpawn>("EnemySpawn");
  tl::Types::Record<TrainAttack>("TrainAttack");
  tl::Types::Record<Wave>("Wave");
  tl::Types::Record<WaveSnapshot>("WaveSnapshot");
  tl::Types::Component<WaveManager>("WaveManager");
  tl::Types::Component<LevelProgressBar>("LevelProgressBar");
  tl::Types::Component<EnemyAntiStuck>("EnemyAntiStuck");
}

}  // namespace game
