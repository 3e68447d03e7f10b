// Navigation cost per frame: the bake of a 200 m field with 50 obstacles, and a crowd of
// 20, 200 or 1000 agents chasing a target that runs circles across the field, all of one
// avoidance priority or with every tenth agent more important (as enemies in a hit reaction).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

namespace tl {
namespace {

constexpr float kField = 200;
constexpr int kObstacles = 50;
constexpr float kFrame = 1.0f / 60.0f;

NavGeometry Field() {
  Random::Seed(7);
  NavGeometry geometry;
  geometry.AddGround({0, 0, 0}, kField, kField);
  for (int i = 0; i < kObstacles; ++i) {
    Vec3 center{Random::Range(-90.0f, 90.0f), 0, Random::Range(-90.0f, 90.0f)};
    Vec3 half{Random::Range(0.5f, 4.0f), Random::Range(0.5f, 2.0f), Random::Range(0.5f, 4.0f)};
    Mat4 place = Mat4::TRS(center + Vec3{0, half.y, 0},
                           Quat::Euler(0, Random::Range(0.0f, 90.0f), 0), {1, 1, 1});
    geometry.AddBox({0, 0, 0}, half, place);
  }
  return geometry;
}

void BM_NavBake(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  NavGeometry geometry = Field();
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Bake(geometry);
    polygons = mesh->PolygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

// The target runs a 40 m circle at 6 m/s; every agent re-aims at it every frame, as enemies do.
Vec3 Target(int frame) {
  float angle = static_cast<float>(frame) * kFrame * 6.0f / 40.0f;
  return {40 * std::cos(angle), 0, 40 * std::sin(angle)};
}

void BM_NavCrowdChase(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  NavCrowd crowd(NavMesh::Bake(Field()));
  NavAgentParams params;
  params.speed = 5;
  params.stoppingDistance = 5;
  std::vector<NavAgentId> agents;
  bool mixed = state.range(1) != 0;
  for (int i = 0; i < state.range(0); ++i) {
    Vec3 p{Random::Range(-95.0f, 95.0f), 0, Random::Range(-95.0f, 95.0f)};
    params.priority = mixed && i % 10 == 0 ? 1 : 50;
    agents.push_back(crowd.Add(p, params));
  }
  int frame = 0;
  auto step = [&] {
    Vec3 target = Target(frame++);
    for (NavAgentId a : agents) crowd.SetDestination(a, target);
    crowd.Update(kFrame);
  };
  for (int i = 0; i < 600; ++i) step();  // ten seconds: every path planned, the chase on
  for (auto _ : state) step();
}
BENCHMARK(BM_NavCrowdChase)
    ->ArgsProduct({{20, 200, 1000}, {0, 1}})
    ->ArgNames({"agents", "mixed"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

BENCHMARK_MAIN();
