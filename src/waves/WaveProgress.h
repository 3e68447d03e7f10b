#pragma once
// What of the current wave has come out and what of it is dead, by kind, so that a level in
// progress can be saved and continued with the right enemies still to come. A continued wave
// owes the enemies that were alive at the save: they come back without being counted twice.
#include <array>
#include <cstddef>
#include <vector>

#include "waves/EnemyType.h"

namespace game {

class WaveProgress {
 public:
  static constexpr int kKinds = static_cast<int>(EnemyType::Boss) + 1;

  void Reset() { *this = {}; }
  void CountSpawn(EnemyType type);
  void CountKill(EnemyType type) { ++killed_[Index(type)]; }
  // Counts from a save (kKinds each); the difference is owed.
  void Restore(const std::vector<int>& spawned, const std::vector<int>& killed);

  std::vector<int> Spawned() const { return {spawned_.begin(), spawned_.end()}; }
  std::vector<int> Killed() const { return {killed_.begin(), killed_.end()}; }
  int Spawned(EnemyType type) const { return spawned_[Index(type)]; }

 private:
  static std::size_t Index(EnemyType type) { return static_cast<size_t>(type); }

  std::array<int, kKinds> spawned_{};
  std::array<int, kKinds> killed_{};
  std::array<int, kKinds> owed_{};
};

}  // namespace game
