// The whole simulation per frame (logic, physics, navigation, animation) in the stress arena,
// with a crowd of a set size fighting the autoplaying hero. The wave keeps the crowd at its
// size as the hero shoots it down; he is healed every frame so that the fight goes on.
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGame.h"
#include "enemies/EnemyManager.h"
#include "waves/WaveManager.h"

namespace game::bench {
namespace {

void BM_StressFrame(benchmark::State& state) {
  int crowd = static_cast<int>(state.range(0));
  HeadlessGame g;
  if (!g.StartCrowd("Stress Arena", crowd)) {
    state.SkipWithError("the stress arena did not load");
    return;
  }
  g.WarmUp(crowd);
  for (auto _ : state) g.FightFrame();
  WaveManager* waves = WaveManager::Instance();
  state.counters["enemies"] = static_cast<double>(EnemyManager::AliveEnemies().size());
  state.counters["killed"] = waves ? waves->DeadEnemies() : 0;
  state.counters["hero_alive"] = Hero::Instance && Hero::Instance->Alive();
}
BENCHMARK(BM_StressFrame)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
