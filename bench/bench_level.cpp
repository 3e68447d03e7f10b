// How many times faster than real time a whole arena level runs headless: the autoplayer plays
// it from the menu to the end panel, and the game seconds are set against the wall seconds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "HeadlessGame.h"
#include "platform/core/Time.h"

namespace game::bench {
namespace {

constexpr int kMaxFrames = 60 * 60 * 20;

void BM_ArenaLevel(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  double simSeconds = 0, wallSeconds = 0;
  bool won = false;
  for (auto _ : state) {
    HeadlessGame g(level, 1);
    if (!g.Ok()) {
      state.SkipWithError("the game did not start");
      return;
    }
    auto start = std::chrono::steady_clock::now();
    double simStart = tl::Time::Elapsed();
    for (int i = 0; i < kMaxFrames && !g.Engine().QuitRequested(); ++i) g.Step();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simSeconds += tl::Time::Elapsed() - simStart;
    Autoplay* player = g.Player();
    won = player && !player->Reports().empty() && player->Reports().back().Won();
  }
  state.counters["sim_s"] = simSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = wallSeconds > 0 ? simSeconds / wallSeconds : 0;
  state.counters["won"] = won;
}
BENCHMARK(BM_ArenaLevel)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
