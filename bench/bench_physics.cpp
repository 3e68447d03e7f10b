// Per-frame cost of physics as a busy level uses it: 500 enemy capsules moved by their agents,
// then the frame's ray casts (bullets, spawn probes) and sphere overlaps; and the physics
// step (trigger and touch detection) with the hero's controller walking among them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"

namespace {

using tl::Vec3;

constexpr float kArena = 60;

// A level: floor, obstacles, pickup triggers, `enemies` capsules and the hero.
struct Level {
  explicit Level(int enemies) {
    Box({0, -0.5f, 0}, {kArena * 2, 1, kArena * 2});
    for (int i = 0; i < 100; ++i) Box({Coord(), 1, Coord()}, {2, 2, 2});
    for (int i = 0; i < 50; ++i) {
      auto* pickup = tl::SceneObject::Create("Dollar")->AddComponent<tl::SphereCollider>();
      pickup->SetTrigger(true);
      pickup->GetTransform().SetPosition({Coord(), 0.5f, Coord()});
    }
    for (int i = 0; i < enemies; ++i) {
      auto* capsule = tl::SceneObject::Create("Enemy")->AddComponent<tl::CapsuleCollider>();
      capsule->SetCenter({0, 1, 0});
      capsule->GetTransform().SetPosition({Coord(), 0, Coord()});
      capsules.push_back(capsule);
    }
    hero = tl::SceneObject::Create("Hero")->AddComponent<tl::CharacterController>();
    hero->SetCenter({0, 1, 0});
    hero->GetTransform().SetPosition({0, 0.01f, 0});
  }
  void Box(Vec3 at, Vec3 size) {
    auto* box = tl::SceneObject::Create("Box")->AddComponent<tl::BoxCollider>();
    box->SetSize(size);
    box->GetTransform().SetPosition(at);
  }
  float Coord() { return std::uniform_real_distribution<float>(-kArena, kArena)(random); }
  Vec3 Direction() {
    std::normal_distribution<float> n;
    return Vec3{n(random), n(random) * 0.2f, n(random)}.Normalized();
  }
  void MoveEnemies() {
    for (auto* c : capsules) {
      tl::Transform& t = c->GetTransform();
      t.SetPosition(t.Position() + Vec3{Coord(), 0, Coord()} * 0.002f);
    }
  }

  tl::Engine engine;
  std::mt19937 random{7};
  std::vector<tl::CapsuleCollider*> capsules;
  tl::CharacterController* hero;
};

// 1,000 rays of 30 m (half downward spawn probes, half bullets) after the enemies moved.
void BM_Raycasts(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  int hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level.MoveEnemies();
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 1000; ++i)
      rays.push_back(i % 2 ? std::pair{Vec3{level.Coord(), 1, level.Coord()}, level.Direction()}
                           : std::pair{Vec3{level.Coord(), 100, level.Coord()}, Vec3::Down()});
    state.ResumeTiming();
    for (auto& [origin, direction] : rays)
      hits += tl::Physics::Raycast(origin, direction, origin.y > 50 ? 200.0f : 30.0f) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays/frame"] = 1000;
}
BENCHMARK(BM_Raycasts)->Arg(500)->Unit(benchmark::kMillisecond);

// The whole query load of a frame: agents move, 1,000 rays, 100 overlaps of 3 m.
void BM_QueryFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  size_t found = 0;
  for (auto _ : state) {
    level.MoveEnemies();
    for (int i = 0; i < 1000; ++i)
      found +=
          tl::Physics::Raycast({level.Coord(), 1, level.Coord()}, level.Direction(), 30) ? 1 : 0;
    for (int i = 0; i < 100; ++i)
      found += tl::Physics::OverlapSphere({level.Coord(), 1, level.Coord()}, 3).size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_QueryFrame)->Arg(20)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// One physics step: moved capsules synced, pairs found, triggers and touches reported, with
// the hero running (two controller moves a frame).
void BM_PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  tl::PhysicsSystem& physics = tl::PhysicsSystem::Of(level.engine);
  float angle = 0;
  for (auto _ : state) {
    level.MoveEnemies();
    angle += 0.05f;
    level.hero->Move(Vec3{std::cos(angle), 0, std::sin(angle)} * 0.15f);
    level.hero->Move({0, -0.01f, 0});
    physics.PhysicsStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Arg(20)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
