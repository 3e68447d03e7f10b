#include "waves/Register.h"

#include "platform/data/Types.h"
#include "waves/EnemySpawn.h"
#include "waves/Wave.h"
#include "waves/WaveManager.h"
#include "waves/WaveSnapshot.h"

namespace game {

void RegisterWaveTypes() {
  tl::Types::Record<EnemySpawn>("EnemySpawn");
  tl::Types::Record<Wave>("Wave");
  tl::Types::Record<WaveSnapshot>("WaveSnapshot");
  tl::Types::Component<WaveManager>("WaveManager");
}

}  // namespace game
