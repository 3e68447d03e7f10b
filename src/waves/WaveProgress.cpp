/*
 * Keeps spawn and kill counts by kind consistent across a restore.
 */
#include "waves/WaveProgress.h"

namespace game {

void WaveProgress::CountSpawn(EnemyType type) {
  std::size_t k = Index(type);
  // After restoring 5 spawned and 3 killed, two spawns pay off the debt and `spawned_` stays 5.
  if (owed_[k] > 0) --owed_[k];
  else ++spawned_[k];
}

void WaveProgress::Restore(const std::vector<int>& spawned, const std::vector<int>& killed) {
  Reset();
  for (std::size_t k = 0; k < spawned_.size() && k < spawned.size() && k < killed.size(); ++k) {
    spawned_[k] = spawned[k];
    killed_[k] = killed[k];
    owed_[k] = spawned[k] - killed[k];
  }
}

}  // namespace game
