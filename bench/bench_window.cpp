// The whole game drawn at the phone's 540x960 on an off-screen GL context, the autoplayer
// fighting a crowd of a set size in the stress arena: per-frame wall and main-thread CPU time,
// as medians and tails (P50, P90, P99), since a player feels the slow frames, not the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "enemies/EnemyManager.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/Renderer.h"

namespace game::bench {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kMeasuredFrames = 600;

// Where BM_CrowdPictures saves its frames; unset, it draws nothing.
const char* PictureDir() { return std::getenv("TL_WINDOW_PICTURES"); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

void MeasureWindowedFrames(benchmark::State& state, int crowd) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<tl::GlContext> context = tl::GlContext::Create({kWidth, kHeight});
  if (!context) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  tl::Screen::SetSize(kWidth, kHeight);
  HeadlessGame g;
  auto* render = g.Engine().AddSystem(std::make_unique<tl::RenderSystem>(*context),
                                      tl::system_order::kRender);
  if (!g.StartCrowd("Stress Arena", crowd)) {
    state.SkipWithError("the stress arena did not load");
    return;
  }
  g.WarmUp(crowd);
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ThreadCpuMs();
    g.FightFrame();
    cpu.push_back(ThreadCpuMs() - cpuStart);
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  for (double p : {0.5, 0.9, 0.99}) {
    std::string suffix = std::to_string(static_cast<int>(p * 100));
    state.counters["wall_p" + suffix + "_ms"] = Percentile(wall, p);
    state.counters["cpu_p" + suffix + "_ms"] = Percentile(cpu, p);
  }
  state.counters["enemies"] = static_cast<double>(EnemyManager::AliveEnemies().size());
  const tl::RenderStats& stats = render->GetRenderer().Stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles_k"] = stats.triangles / 1000.0;
  state.counters["shadow_triangles_k"] = stats.shadowTriangles / 1000.0;
}
void BM_WindowedFrame(benchmark::State& state) {
  MeasureWindowedFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_WindowedFrame)
    ->Arg(20)
    ->Arg(200)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// The same at each drawing quality the settings offer (0 low, 1 medium, 2 high), which the
// automatic setting chooses between from the frame time.
void BM_WindowedFrameAtQuality(benchmark::State& state) {
  tl::RenderQuality::SetLevel(static_cast<tl::QualityLevel>(state.range(1)));
  MeasureWindowedFrames(state, static_cast<int>(state.range(0)));
  tl::RenderQuality::SetLevel(tl::QualityLevel::High);
}
BENCHMARK(BM_WindowedFrameAtQuality)
    ->ArgsProduct({{20, 200}, {0, 1, 2}})
    ->ArgNames({"crowd", "quality"})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// The same frames of a crowd saved as PNG, to compare the look before and after a change to the
// renderer: the stress arena's 200 and a late level's 20 or more, at a phone's and a desktop's
// size. The simulation does not depend on drawing, so the frames match from build to build.
void SaveCrowdPicture(int level, const std::string& arena, int crowd, int width, int height) {
  std::unique_ptr<tl::GlContext> context = tl::GlContext::Create({width, height});
  if (!context) return;
  tl::Screen::SetSize(width, height);
  HeadlessGame g(level);
  auto* render = g.Engine().AddSystem(std::make_unique<tl::RenderSystem>(*context),
                                      tl::system_order::kRender);
  if (!g.StartCrowd(arena, crowd)) return;
  g.WarmUp(crowd);
  for (int i = 0; i < 180; ++i) g.FightFrame();  // the crowd closes in
  std::string name = arena == "Stress Arena" ? "stress" : "level" + std::to_string(level);
  // The same moment drawn twice: with the rig budget of old (40 in full detail, every rig
  // casting into the shadow map), then with the renderer's own.
  std::string path = std::string(PictureDir()) + "/" + name + "-" + std::to_string(width) + "x" +
                     std::to_string(height);
  render->SetRigBudget(40, 100000);
  render->RequestScreenshot(path + "-all.png");
  render->Present();
  render->SetRigBudget(tl::RenderSystem::kFullDetailRigs, tl::RenderSystem::kShadowMapRigs);
  render->RequestScreenshot(path + ".png");
  render->Present();
}
void BM_CrowdPictures(benchmark::State& state) {
  for (auto _ : state) {
    if (!PictureDir()) continue;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
      SaveCrowdPicture(1, "Stress Arena", 200, width, height);
      SaveCrowdPicture(16, "Level 16", 30, width, height);
    }
  }
}
BENCHMARK(BM_CrowdPictures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
