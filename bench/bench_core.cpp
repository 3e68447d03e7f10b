// The engine's own cost: instantiating templates, frames over many behaviours and routines.
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace tl;

// Does next to nothing per frame, so the frame benchmarks measure the engine's cost of calling a
// behaviour and not the behaviour's work.
class Spinner : public Behaviour {
 public:
  float speed = 90;
  int ticks = 0;
  void EveryFrame() override { ++ticks; }
  static void Describe(Fields<Spinner>& f) { f.Field("speed", &Spinner::speed); }
};

class Waiter : public Behaviour {
 public:
  // Never finishes, so the number of routines stays constant during a run. At 60 frames a second a
  // wait of 0.25 s spans about 15 frames; on the others the routine is only waiting.
  Routine Loop() {
    for (;;) co_await WaitSeconds(0.25f);
  }
};

// A template like an enemy: 40 objects, one behaviour on every fourth, references inside.
SceneObject* MakeTemplate(Engine& engine) {
  auto root = std::make_unique<SceneObject>("Enemy");
  SceneObject* parent = root.get();
  for (int i = 0; i < 39; ++i) {
    auto child = std::make_unique<SceneObject>("Part" + std::to_string(i));
    SceneObject* raw = child.get();
    if (i % 4 == 0) raw->AddComponent<Spinner>();
    // Every eighth part starts a new chain under the root and the others hang from the part
    // before, giving four chains of 8 and one of 7. Adopt takes ownership, which is why the raw
    // pointer is saved before the move.
    engine.Adopt(std::move(child), i % 8 == 0 ? root.get() : parent);
    parent = raw;
  }
  return engine.Adopt(std::move(root), nullptr, &engine.TemplateStore());
}

void BM_Instantiate40ObjectTemplate(benchmark::State& state) {
  Engine engine;
  Types::Component<Spinner>("Spinner");
  SceneObject* templ = MakeTemplate(engine);
  std::vector<SceneObject*> made;
  for (auto _ : state) {
    made.push_back(Instantiate(*templ));
    // Copies are destroyed in batches with the clock stopped, which bounds memory and keeps both
    // the destruction and most of the cost of pausing out of the figure. No frame runs here, so
    // the destruction has to be immediate.
    if (made.size() == 256) {
      state.PauseTiming();
      for (SceneObject* o : made) engine.DestroyImmediate(o);
      made.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate40ObjectTemplate);

void BM_FrameWithBehaviours(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) SceneObject::Create("B")->AddComponent<Spinner>();
  // One frame outside the timing takes the work that falls only on a behaviour's first frame.
  engine.Frame(1 / 60.0f);
  for (auto _ : state) engine.Frame(1 / 60.0f);
  state.SetLabel(std::to_string(state.range(0)) + " behaviours");
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(500)->Arg(10000);

void BM_FrameWithRoutines(benchmark::State& state) {
  Engine engine;
  auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
  for (int i = 0; i < state.range(0); ++i) w->StartRoutine(w->Loop());
  for (auto _ : state) engine.Frame(1 / 60.0f);
  state.SetLabel(std::to_string(state.range(0)) + " routines");
}
BENCHMARK(BM_FrameWithRoutines)->Arg(100)->Arg(10000);

// A level's worth: 2,000 objects, 500 behaviours, 200 looping tweens, 100 routines.
void BM_FrameLevelWorth(benchmark::State& state) {
  Engine engine;
  // The result is dropped: the call is made so that the tween system belongs to this engine before
  // the first tween starts.
  TweenSystem::Of(engine);
  for (int i = 0; i < 2000; ++i) {
    SceneObject* o = SceneObject::Create("O");
    if (i % 4 == 0) o->AddComponent<Spinner>();
    // Every tenth object gets a tween, and every twentieth has a Spinner as well. Endless loops
    // keep all 200 tweens running however many frames are timed.
    if (i % 10 == 0)
      Tweens::Move(o->GetTransform(), {0, 1, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  }
  auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
  for (int i = 0; i < 100; ++i) w->StartRoutine(w->Loop());
  for (auto _ : state) engine.Frame(1 / 60.0f);
}
BENCHMARK(BM_FrameLevelWorth);

}  // namespace

BENCHMARK_MAIN();
