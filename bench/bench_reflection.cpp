// What the puddles' mirror and the live matcap cost a frame at the phone's 540x960, drawn by
// Mesa's software rasteriser off-screen: the crowd scene of bench_render with a puddle plane,
// without a mirror (divider 0) and with one at a quarter, a ninth, a sixteenth of the pixels;
// the draws and instances of the last frame show what the mirror adds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/app/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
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
#include "presentation/PlanarReflectionManager.h"
#include "presentation/RealtimeMatcap.h"
#include "registry/Register.h"

namespace {

using namespace tl;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;
// Layer numbers, turned into mask bits by Layers::Bit. They keep the puddles out of their own
// mirror and the matcap sphere out of every view but its own camera's.
constexpr int kWater = 4, kMatcap = 11;

// Gives each object a material of its own, named after it. A caller that wants a shared material
// replaces this one afterwards, as AddPuddles does.
MeshRenderer* AddRenderer(const char* name, std::shared_ptr<Mesh> mesh, Color colour, Vec3 at,
                          int layer = 0) {
  SceneObject* o = SceneObject::Create(name);
  o->GetTransform().SetPosition(at);
  o->SetLayer(layer);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetMesh(std::move(mesh));
  auto material = std::make_shared<Material>(Shader::ToonLit(), name);
  material->SetColor("_Color", colour);
  r->SetMaterial(material);
  return r;
}

// Builds the part of the scene common to all runs. Enemy templates are loaded by path, so the
// types must be registered and the assets directory set before this is called.
void AddScene(int enemies) {
  SceneObject* camera = SceneObject::Create("Main Camera");
  auto* c = camera->AddComponent<Camera>();
  c->isMain = true;
  c->fieldOfView = 50;
  c->cullingMask = ~Layers::Bit(kMatcap);
  // From 14 m up and 10 m back, a pitch of 50 degrees meets the ground near z 1.75, in the middle
  // of the crowd.
  camera->GetTransform().SetPosition({0, 14, -10});
  camera->GetTransform().SetEulerAngles({50, 0, 0});
  SceneObject* light = SceneObject::Create("Sun");
  light->AddComponent<DirectionalLight>();
  light->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
  AddRenderer("Ground", std::make_shared<Mesh>(MeshPrimitives::Plane({80, 80})),
              Color{0.49f, 0.69f, 0.29f, 1}, {});
  for (int i = 0; i < enemies; ++i) {
    // Rows of five, 1.6 m apart and centred on x 0; the integer division picks the row. Enemy 7 is
    // third in the second row, at x 0 and z -0.4, and 20 enemies fill four rows up to z 2.8.
    float x = static_cast<float>(i % 5 - 2) * 1.6f, z = static_cast<float>(i / 5) * 1.6f - 2;
    SceneObject* enemy = Instantiate(TemplateRef("Prefabs/Enemies/Models/Enemy Grunt"), {x, 0, z},
                                     Quat::Euler(0, 180, 0));
    // Keeps the enemies in their moving animation, so their poses change from frame to frame. The
    // template must hold an Animator, as the result is used without a check.
    enemy->GetComponentInChildren<Animator>()->SetBool("moving", true);
  }
}

// Three puddles as big as the level's, all of one shared material.
std::shared_ptr<Material> AddPuddles() {
  auto material = std::make_shared<Material>(Shader::ToonLit(), "Puddle");
  material->SetColor("_Color", Color{0.36f, 0.47f, 0.58f, 1});
  // The same material object is later handed to the reflection manager, so whatever it sets there
  // reaches all three puddles at once.
  material->SetFloat("_Reflection", 0.72f);
  auto disc = std::make_shared<Mesh>(MeshPrimitives::Cylinder());
  for (Vec3 at : {Vec3{-2, 0.012f, 0}, Vec3{3, 0.012f, 2}, Vec3{0, 0.012f, -5}}) {
    MeshRenderer* r = AddRenderer("Puddle", disc, Color::White(), at, kWater);
    r->SetMaterial(material);
    // Flattens the cylinder into a thin oval. Its centre lies slightly above the ground plane at y
    // 0, so the two surfaces do not fight for the same depth.
    r->GetTransform().SetLocalScale({3, 0.01f, 2});
  }
  return material;
}

void AddMirror(int divider, std::shared_ptr<Material> puddle) {
  SceneObject* mirror = SceneObject::Create("Mirror");
  mirror->GetTransform().SetPosition({0, 0.017f, 0});
  auto* m = SceneObject::Create("Puddles")->AddComponent<game::PlanarReflectionManager>();
  m->reflectPlane = mirror;
  m->puddleMaterial = AssetRef<Material>("Puddle", std::move(puddle));
  // The puddles are left out because they are the surfaces that show this image.
  m->cullingMask = ~(Layers::Bit(kWater) | Layers::Bit(5) | Layers::Bit(kMatcap));
  // Divides both width and height, so the pixels fall with its square: 2 turns 540x960 into
  // 270x480, a quarter, and 4 into 135x240, a sixteenth.
  m->resolutionDivider = divider;
}

// Sets up a sphere and a camera that sees nothing else, 500 m below the scene. The camera is a
// child of the container, while the sphere is placed at the same spot in world coordinates, so
// moving one means moving the other.
void AddMatcapRig() {
  SceneObject* container = SceneObject::Create("Container");
  container->GetTransform().SetPosition({0, -500, 0});
  SceneObject* eye = SceneObject::Create("Matcap Camera", container);
  eye->GetTransform().SetLocalPosition({0, 0, -3});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 1;
  camera->cullingMask = Layers::Bit(kMatcap);
  camera->depth = -10;
  camera->drawShadows = false;
  MeshRenderer* sphere = AddRenderer("Sphere", std::make_shared<Mesh>(MeshPrimitives::Sphere()),
                                     Color::White(), {0, -500, 0}, kMatcap);
  sphere->GetTransform().SetLocalScale({2, 2, 2});
  auto* rig = SceneObject::Create("Rig")->AddComponent<game::RealtimeMatcap>();
  rig->matcapCameraContainer = container;
  rig->matcapCamera = camera;
  // Makes the rig pay its cost in every timed frame.
  rig->updateEveryFrame = true;
}

// Arguments: the mirror's resolution divider (0: no mirror) and whether the matcap rig runs.
void BM_FrameWithPuddles(benchmark::State& state) {
  // The final 0 keeps a value already in the environment, so another video driver can be chosen
  // from outside. It has to be set before the context is created, when SDL picks its driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<GlContext> context = GlContext::Create({kWidth, kHeight});
  if (!context) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  RegisterEngineTypes();
  game::RegisterGameTypes();
  Resources::SetAssetsDir(TL_ASSETS_DIR);
  Screen::SetSize(kWidth, kHeight);
  {
    // The inner scope ends the engine, its render system and the puddle material while the GL
    // context they depend on is still alive.
    Engine engine;
    engine.AddSystem(std::make_unique<AnimationSystem>(), AnimationSystem::kOrder);
    auto* render =
        engine.AddSystem(std::make_unique<RenderSystem>(*context), system_order::kRender);
    AddScene(20);
    std::shared_ptr<Material> puddle = AddPuddles();
    // With divider 0 no reflection manager exists at all, so that run is the baseline without a
    // mirror.
    if (int divider = static_cast<int>(state.range(0)); divider > 0) AddMirror(divider, puddle);
    if (state.range(1)) AddMatcapRig();
    // These frames stay outside the timing, since their one-time work would distort the average.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);  // uploads and shader builds
    for (auto _ : state) engine.Frame(kFrame);
    // A rate counter: the library divides the number of frames by the measured time.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Of the last frame, every camera's passes together.
    const RenderStats& drawn = render->GetRenderer().Stats();
    state.counters["draws"] = drawn.drawCalls;
    state.counters["instances"] = drawn.instances;
  }
}
// Comparing {0, 1} with {0, 0} gives the cost of the matcap alone, and {2, 1} with {2, 0} its cost
// beside a quarter-size mirror. Divider 1 is the mirror at full resolution.
BENCHMARK(BM_FrameWithPuddles)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
