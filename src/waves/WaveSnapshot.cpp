/*
 * Publishes the wave manager's counters as a JSON section. The registered callback copies them
 * afresh through Of each time it runs, and Describe supplies the keys they are written under.
 */
#include "waves/WaveSnapshot.h"

#include "platform/core/Ref.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"
#include "waves/WaveManager.h"

namespace game {

void WaveSnapshot::Describe(tl::Fields<WaveSnapshot>& f) {
  f.Field("alive", &WaveSnapshot::alive)
      .Field("dead", &WaveSnapshot::dead)
      .Field("total", &WaveSnapshot::total)
      .Field("bossAttack", &WaveSnapshot::bossAttack)
      .Field("trainAttack", &WaveSnapshot::trainAttack)
      .Field("trainAttackKilled", &WaveSnapshot::trainAttackKilled)
      .Field("trainAttackTotal", &WaveSnapshot::trainAttackTotal);
}

WaveSnapshot WaveSnapshot::Of(const WaveManager& manager) {
  // Values are matched by position, so their order must follow the member declarations; two
  // swapped ints would still compile.
  return {manager.AliveEnemies(),    manager.DeadEnemies(),     manager.TotalEnemies(),
          manager.BossAttack(),      manager.TrainAttackWave(), manager.TrainAttackKilled(),
          manager.TrainAttackTotal()};
}

tl::Connection WaveSnapshot::Add(const WaveManager& manager) {
  tl::Ref<const WaveManager> waves = &manager;
  // The callback goes through the Ref and writes `null` when it is empty.
  return tl::SnapshotSections::Add(
      "waves", [waves] { return waves ? tl::RecordJson::Write(Of(*waves)) : std::string("null"); });
}

}  // namespace game
