// Animation cost per frame: soldiers with the game's locomotion controller (a 2D blend of five
// clips, an upper-body layer, footstep events) on a 14-bone rig, and the two solvers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/anim/AimChain.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorPlayer.h"
#include "platform/anim/TwoBoneLimb.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace {

using namespace tl;

// Counts the step events of one soldier. Each soldier carries its own copy, and BM_AnimatorFrame
// adds them up after the timed loop to show that the events really fire.
class Footsteps : public Behaviour {
 public:
  static void Describe(Fields<Footsteps>& f) { f.Method("Anim_OnStep", &Footsteps::Anim_OnStep); }
  void Anim_OnStep() { ++steps; }
  int steps = 0;
};

// Both callers check the result for null before using it. The types are registered and the assets
// directory is set first, because the load goes by type and by a path relative to that directory.
// The cast back from the untyped asset is unchecked, so the type in typeid and the type in the
// cast must stay the same.
std::shared_ptr<const AnimatorController> SoldierController() {
  RegisterAnimationTypes();
  Types::Component<Footsteps>("BenchFootsteps");
  Resources::SetAssetsDir(TL_ASSETS_DIR);
  LoadReport report;
  return std::static_pointer_cast<const AnimatorController>(
      Assets::Load(typeid(AnimatorController), "Animations/Soldier/Soldier.controller", report));
}

// The documented soldier rig, built from the bone paths the controller animates.
SceneObject* MakeSoldier(const std::shared_ptr<const AnimatorController>& controller, int index) {
  SceneObject* root = SceneObject::Create("Soldier" + std::to_string(index));
  for (const std::string& path : controller->bonePaths) {
    SceneObject* parent = root;
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      // Cuts one bone name out of the path. For "a/bc" the first pass has end 1 and takes "a"; the
      // second starts at 2, finds no slash and takes the rest, "bc", after which the loop breaks.
      std::string name = path.substr(start, end == std::string::npos ? end : end - start);
      SceneObject* child = parent->FindChild(name);
      // Paths share their leading bones, so an existing child is descended into and only a missing
      // one is created. Without the lookup a parent bone would be made again for every path
      // through it.
      parent = child ? child : SceneObject::Create(name, parent);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  root->AddComponent<Footsteps>();
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(controller);
  // Every soldier runs a different way, so the blend weights vary.
  float angle = static_cast<float>(index) * 0.7f;
  // Sine and cosine give an input of length 1 whatever the index, so soldiers differ in direction
  // and not in speed: soldier 0 gets (0, 1), soldier 1 about (0.64, 0.76).
  animator->SetFloat("InputHorizontal", std::sin(angle));
  animator->SetFloat("InputVertical", std::cos(angle));
  return root;
}

// Measures animation through the whole engine frame, scene objects included. SceneObject::Create
// is given no engine, so the Engine has to exist before the first soldier is made.
void BM_AnimatorFrame(benchmark::State& state) {
  Engine engine;
  engine.AddSystem(std::make_unique<AnimationSystem>(), AnimationSystem::kOrder);
  auto controller = SoldierController();
  if (!controller) {
    state.SkipWithError("the soldier controller did not load");
    return;
  }
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) MakeSoldier(controller, i);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  int steps = 0;
  for (Footsteps* f : engine.FindObjectsOfType<Footsteps>()) steps += f->steps;
  state.counters["bones"] = static_cast<double>(controller->bonePaths.size());
  state.counters["steps/frame"] = static_cast<double>(steps) / state.iterations();
  // Counts one item per soldier and frame, which makes the rates for 20, 200 and 1000 soldiers
  // directly comparable.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorFrame)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The state machine and pose blend alone, without the scene.
void BM_PlayerAdvance(benchmark::State& state) {
  Engine engine;
  auto controller = SoldierController();
  if (!controller) {
    state.SkipWithError("the soldier controller did not load");
    return;
  }
  std::vector<AnimatorPlayer> players;
  // Room for all players up front, so that adding one never moves those already built.
  players.reserve(1000);
  for (int i = 0; i < 1000; ++i) {
    players.emplace_back(controller);
    players.back().Parameters().SetFloat("InputVertical", std::cos(i * 0.7f));
    players.back().Parameters().SetFloat("InputHorizontal", std::sin(i * 0.7f));
  }
  for (auto _ : state) {
    for (AnimatorPlayer& p : players) p.Advance(1.0f / 60.0f);
    benchmark::DoNotOptimize(players.back().CurrentPose().bones.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlayerAdvance)->Unit(benchmark::kMicrosecond);

void BM_AimAndLimbSolve(benchmark::State& state) {
  std::vector<WorldPose> chain = {{{0, 1, 0}, {}}, {{0, 1.2f, 0}, {}}, {{0, 1.45f, 0}, {}}};
  std::vector<float> weights = {0.3f, 0.6f, 1};
  // An arm hanging straight down, with segments of 0.28 m and 0.25 m. The goal below lies about
  // 0.49 m from the shoulder, inside the 0.53 m reach, so the solver has to bend the elbow.
  WorldPose upper{{-0.2f, 1.4f, 0}, {}}, middle{{-0.2f, 1.12f, 0}, {}}, end{{-0.2f, 0.87f, 0}, {}};
  float t = 0;
  for (auto _ : state) {
    // Each iteration solves from a fresh copy of the rest pose, so results do not build up from
    // one solve to the next. The copy is part of the measured time.
    std::vector<WorldPose> bones = chain;
    WorldPose aimed{{0.2f, 1.45f, 0.3f}, {}};
    t += 0.01f;
    // The target sweeps between x -5 and 5 at z 5, about 45 degrees to either side, and comes
    // round again after some 628 iterations.
    AimChain::Solve(bones, weights, aimed, {.target = {std::sin(t) * 5, 1.2f, 5}});
    WorldPose u = upper, m = middle, e = end;
    TwoBoneLimb::Solve(u, m, e, {.position = {0, 1.2f, 0.4f}, .bendHint = Vec3{-1, 1, 0}});
    benchmark::DoNotOptimize(e.position);
  }
}
BENCHMARK(BM_AimAndLimbSolve);

}  // namespace

BENCHMARK_MAIN();
