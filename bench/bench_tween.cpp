// Per-frame cost of running tweens: plain values, transform moves on scene objects, sequences,
// and the churn of starting and finishing short tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace tl;

constexpr float kFrame = 1.0f / 60.0f;

void BM_ValueTweensPerFrame(benchmark::State& state) {
  TweenManager tweens;
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  for (float& v : values)
    tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 2)
        .SetLoops(-1, LoopType::Yoyo);
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_ValueTweensPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moves, scales and jumps on scene objects, a third of each, children of a moving root.
void BM_TransformTweensPerFrame(benchmark::State& state) {
  Engine engine;
  SceneObject* root = SceneObject::Create("Root");
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = SceneObject::Create("Item", root)->GetTransform();
    Vec3 to{static_cast<float>(i % 100), 0, static_cast<float>(i / 100)};
    Tween tween = i % 3 == 0   ? Tweens::Move(t, to, 1.5f)
                  : i % 3 == 1 ? Tweens::Scale(t, 1.2f, 0.75f).SetEase(Ease::InBack)
                               : Tweens::LocalJump(t, to, 2, 1, 1);
    tween.SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager& tweens = Tweens::Manager();
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TransformTweensPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same through whole engine frames, so the system's phases are counted too.
void BM_EngineFrameWithTweens(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = SceneObject::Create("Item")->GetTransform();
    Tweens::Move(t, {1, 2, 3}, 1).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["tweens"] = static_cast<double>(Tweens::Manager().ActiveCount());
}
BENCHMARK(BM_EngineFrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Squash-and-stretch sequences of four tweens each, looping.
void BM_SequencesPerFrame(benchmark::State& state) {
  TweenManager tweens;
  std::vector<Vec3> scales(static_cast<size_t>(state.range(0)), Vec3::One());
  for (Vec3& s : scales) {
    auto get = [&s] { return s; };
    auto set = [&s](Vec3 v) { s = v; };
    tweens.NewSequence()
        .Append(tweens.To<Vec3>(get, set, {1.2f, 0.8f, 1.2f}, 0.15f))
        .Append(tweens.To<Vec3>(get, set, {0.9f, 1.1f, 0.9f}, 0.15f))
        .Append(tweens.To<Vec3>(get, set, Vec3::One(), 0.15f))
        .AppendInterval(0.5f)
        .SetLoops(-1);
  }
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.counters["sequences"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_SequencesPerFrame)->Arg(1000)->Arg(2500)->Unit(benchmark::kMicrosecond);

// Short tweens and delayed calls started every frame, as hits and pickups do.
void BM_StartAndFinishChurn(benchmark::State& state) {
  TweenManager tweens;
  float value = 0;
  int calls = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 0.1f);
      tweens.Delay(0.05f, [&] { ++calls; });
    }
    tweens.Update(kFrame, kFrame);
  }
  benchmark::DoNotOptimize(calls);
  state.counters["running"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_StartAndFinishChurn)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
