#pragma once
// The "waves" section of the automation snapshot: the wave's living, dead and total enemies,
// whether a boss attack runs, and whether a train attack runs with its killed and total.
#include <string>

#include "platform/core/Event.h"
#include "platform/data/Types.h"

namespace game {

class WaveManager;

struct WaveSnapshot {
  static void Describe(tl::Fields<WaveSnapshot>& f);
  // The section lives while the connection does.
  [[nodiscard]] static tl::Connection Add(const WaveManager& manager);
  static WaveSnapshot Of(const WaveManager& manager);

  int alive = 0;
  int dead = 0;
  int total = 0;
  bool bossAttack = false;
  bool trainAttack = false;
  int trainAttackKilled = 0;
  int trainAttackTotal = 0;
};

}  // namespace game
