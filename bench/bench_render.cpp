// Frame cost at the phone's 540x960 with a crowd of animated enemies on a lit, shadowed ground:
// the whole engine frame (animation, gathering, drawing, the swap), off-screen with Mesa.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/app/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/DirectionalLight.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RenderSystem.h"
#include "platform/render/gl/Renderer.h"

namespace {

using namespace tl;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 1.4f;

// Looks from a fixed spot at a point two fifths into the crowd, so the aim shifts with its depth:
// 200 enemies reach 18.2 deep and the camera looks at z = 7.28.
void AddCamera(float depthOfCrowd) {
  SceneObject* object = SceneObject::Create("Main Camera");
  auto* camera = object->AddComponent<Camera>();
  camera->isMain = true;
  camera->fieldOfView = 50;
  object->GetTransform().SetPosition({0, 16, -10});
  object->GetTransform().LookAt({0, 0, depthOfCrowd * 0.4f});
}

void AddLightAndGround() {
  SceneObject* light = SceneObject::Create("Sun");
  light->AddComponent<DirectionalLight>();
  light->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
  SceneObject* ground = SceneObject::Create("Ground");
  auto* renderer = ground->AddComponent<MeshRenderer>();
  renderer->SetMesh(std::make_shared<Mesh>(MeshPrimitives::Plane({80, 80}), "Ground"));
  auto material = std::make_shared<Material>(Shader::ToonLit(), "Ground");
  material->SetColor("_Color", Color{0.62f, 0.8f, 0.45f, 1});
  renderer->SetMaterial(material);
}

// A square-ish block of running enemies in front of the camera; returns how deep it reaches.
float AddEnemies(int count) {
  // Rounding up keeps the block at least as wide as it is deep: 20 enemies make 5 columns and 4
  // rows, 200 make 15 and 14. The count must be at least 1, since zero columns would be divided by
  // below.
  int columns = static_cast<int>(std::ceil(std::sqrt(count)));
  for (int i = 0; i < count; ++i) {
    // Centres each full row on x = 0: five columns run from -2.8 to 2.8.
    float x = (i % columns - (columns - 1) * 0.5f) * kSpacing;
    float z = static_cast<float>(i / columns) * kSpacing;
    SceneObject* enemy = Instantiate(TemplateRef("Prefabs/Enemies/Models/Enemy Grunt"), {x, 0, z},
                                     Quat::Euler(0, 180, 0));
    auto* animator = enemy->GetComponentInChildren<Animator>();
    animator->SetBool("moving", true);
    // Eight speeds from 0.8 to 1.15, repeating along the crowd, so the enemies do not all run in
    // step.
    animator->SetFloat("moveSpeed", 0.8f + 0.05f * static_cast<float>(i % 8));
  }
  // The z of the last row, by integer division: for 20 enemies 19 / 5 = 3 rows on, or 4.2.
  return static_cast<float>((count - 1) / columns) * kSpacing;
}

void BM_FrameWithEnemies(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<GlContext> context = GlContext::Create({kWidth, kHeight});
  if (!context) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  // Runs again for each crowd size, so registering has to bear repetition.
  RegisterEngineTypes();
  Resources::SetAssetsDir(TL_ASSETS_DIR);
  Screen::SetSize(kWidth, kHeight);
  {
    // Declared after the context that its render system refers to, so it is destroyed first.
    Engine engine;
    engine.AddSystem(std::make_unique<AnimationSystem>(), AnimationSystem::kOrder);
    auto* render =
        engine.AddSystem(std::make_unique<RenderSystem>(*context), system_order::kRender);
    AddLightAndGround();
    // The enemies are placed first, since the camera needs the depth they return.
    AddCamera(AddEnemies(static_cast<int>(state.range(0))));
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);  // uploads and shader builds
    // TL_BENCH_SCREENSHOTS=dir keeps a picture of each crowd, to compare looks across changes.
    if (const char* dir = std::getenv("TL_BENCH_SCREENSHOTS")) {
      render->RequestScreenshot(std::string(dir) + "/crowd_" + std::to_string(state.range(0)) +
                                ".png");
      // This extra frame stays ahead of the timed loop, so taking the picture is not measured.
      engine.Frame(kFrame);
    }

    // The fixed step advances the animation equally per iteration, however long a frame really
    // takes.
    for (auto _ : state) engine.Frame(kFrame);
    const RenderStats& stats = render->GetRenderer().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
    state.counters["instances"] = stats.instances;
    // The library divides a rate by the elapsed time, CPU time unless real time is asked for: 300
    // frames in 2 seconds give 150.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_FrameWithEnemies)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
