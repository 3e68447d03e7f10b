// What the railway costs. Path queries on a 200-marker track, the way the train asks them (a
// position and a direction per wagon each time it moves); and a whole frame of the stress
// arena at 200 enemies without and with a railway across it (its segments, scattered pieces,
// drop point, pieces dealt to enemies), to hold the railway's share of a frame. The railway's
// own cost is measured with the autoplayer fighting as in the arena; with him also fetching
// and delivering pieces, the crowd chases him another way and the figure mixes in that play.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "HeadlessGame.h"
#include "autoplay/Autoplay.h"
#include "enemies/EnemyManager.h"
#include "paths/TangentialWaypath.h"
#include "paths/Waypoint.h"
#include "platform/core/SceneObject.h"
#include "railroad/Railroad.h"

namespace game::bench {
namespace {

constexpr int kWagons = 6;

// A zigzag of 200 corners 12 m apart, each turning 40 degrees one way or the other.
TangentialWaypath* LongTrack() {
  tl::SceneObject* path = tl::SceneObject::Create("Track");
  tl::Vec3 at{};
  float heading = 0;
  for (int i = 0; i < 200; ++i) {
    tl::SceneObject* marker = tl::SceneObject::Create("Corner", path);
    marker->GetTransform().SetPosition(at);
    marker->AddComponent<Waypoint>();
    heading += (i % 2 ? 40.0f : -40.0f) * 3.14159265f / 180;
    at += tl::Vec3{std::sin(heading), 0, std::cos(heading)} * 12;
  }
  auto* track = path->AddComponent<TangentialWaypath>();
  track->Initialize();
  return track;
}

void BM_TrackQueriesPerTrainMove(benchmark::State& state) {
  HeadlessGame g;
  TangentialWaypath* track = LongTrack();
  float total = track->TotalDistance();
  float d = 0;
  tl::Vec3 sum;
  for (auto _ : state) {
    for (int wagon = 0; wagon < kWagons; ++wagon) {
      float at = std::fmod(d + static_cast<float>(wagon) * 7.0f, total);
      sum += track->GetPosition(at) + track->GetDirection(at);
    }
    d = std::fmod(d + 37.3f, total);
  }
  benchmark::DoNotOptimize(sum);
  state.counters["points"] = static_cast<double>(track->WayPoints().size());
  state.counters["metres"] = total;
}
BENCHMARK(BM_TrackQueriesPerTrainMove)->Unit(benchmark::kMicrosecond);

void StressFrame(benchmark::State& state, const std::string& level, bool errands) {
  constexpr int kCrowd = 200;
  HeadlessGame g;
  if (!g.StartCrowd(level, kCrowd)) {
    state.SkipWithError("the level did not load");
    return;
  }
  if (Autoplay* bot = g.Player()) bot->errand.active = errands;
  g.WarmUp(kCrowd);
  for (auto _ : state) g.FightFrame();
  state.counters["enemies"] = static_cast<double>(EnemyManager::AliveEnemies().size());
  if (Railroad* railroad = Railroad::Instance.Get())
    state.counters["rails_built"] = railroad->TotalBuildedParts();
}

void BM_ArenaFrame200(benchmark::State& state) { StressFrame(state, "Stress Arena", false); }
void BM_RailwayFrame200(benchmark::State& state) { StressFrame(state, "Stress Railway", false); }
void BM_RailwayErrandsFrame200(benchmark::State& state) {
  StressFrame(state, "Stress Railway", true);
}
BENCHMARK(BM_ArenaFrame200)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RailwayFrame200)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RailwayErrandsFrame200)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
