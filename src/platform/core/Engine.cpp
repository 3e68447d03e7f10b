/*
 * Runs the frame loop and owns what it works on: the clock, the systems sorted by their order, and
 * the scenes. Frame advances the clock, then takes input, physics, behaviours, routines, systems
 * and late hooks in a fixed sequence before the end-of-frame work and presentation. Destroy and
 * LoadScene only queue their work, which the end of the frame carries out, destroying before
 * loading. The constructor registers the instance that Current() returns, so the engine must exist
 * before code that uses it.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace tl {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 17;  // a clamped 1/3 s frame at 0.02 s steps
constexpr int kMaxDestroyRounds = 16;

std::string SceneNameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Engine::Engine()
    : activeScene_(std::make_unique<Scene>("Untitled", -1, true)),
      persistentScene_(std::make_unique<Scene>("KeptAcrossLoads", -1, true)),
      templateStore_(std::make_unique<Scene>("Templates", -1, false)) {
  if (g_current) {
    // Everything reaches the engine through Current(): a second one would tear the first down.
    std::fprintf(stderr, "fatal: a second engine was created while one is alive\n");
    std::abort();
  }
  g_current = this;
}

Engine::~Engine() {
  // Scenes are emptied while g_current is still set, because teardown reaches the engine through
  // it: a Behaviour leaves the frame list that way. Systems go after the objects, highest order
  // first.
  ClearScene(*activeScene_);
  ClearScene(*persistentScene_);
  auto& templates = templateStore_->Roots();
  while (!templates.empty()) templates.back()->Detach();
  while (!systems_.empty()) systems_.pop_back();
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::InstallSystem(std::unique_ptr<EngineSystem> system, int order, std::type_index type) {
  // Upper bound puts a system after those of equal order, so ties run in the order they were
  // installed.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const SystemEntry& e) { return o < e.order; });
  systems_.insert(at, SystemEntry{std::move(system), order, type});
}

EngineSystem* Engine::FindSystem(std::type_index type) const {
  for (auto& e : systems_)
    if (e.type == type) return e.system.get();
  return nullptr;
}

void Engine::EachSceneComponent(bool includeInactive,
                                const std::function<void(Component&)>& visit) const {
  for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
    for (auto& root : scene->Roots())
      for (Component* c : root->GetComponentsInChildren<Component>(includeInactive)) visit(*c);
}

// Frames ----------------------------------------------------------------------------------

void Engine::Frame(float realDelta) {
  TimeState& t = clock_;
  t.realDelta = realDelta;
  t.realElapsed += realDelta;
  // The clamp comes before the scale. With a maximum of 0.5 s and a scale of 0.5, a 2 s hitch
  // moves game time by 0.25 s, while realElapsed still gains the full 2 s.
  t.delta = std::min(realDelta, t.maximumDelta) * t.scale;
  t.elapsed += t.delta;
  ++t.frameCount;

  EachSystem([](EngineSystem& s) { s.Input(); });
  PhysicsSteps();
  frames_.RunPendingStarts();
  frames_.EveryFrame();
  routines_.ResumeFrame();
  EachSystem([&](EngineSystem& s) { s.Update(t.delta, t.realDelta); });
  EachSystem([&](EngineSystem& s) { s.Animate(t.delta); });
  frames_.LateInFrame();
  EndOfFrame();
  EachSystem([](EngineSystem& s) { s.Present(); });
}

void Engine::PhysicsSteps() {
  TimeState& t = clock_;
  t.physicsAccumulator += t.delta;
  int steps = 0;
  // Time short of a whole step waits for the next frame: at 0.02 s steps, a 0.05 s frame runs two
  // steps and leaves about 0.01 s. The test for a positive fixedDelta keeps a zero step from
  // looping forever.
  while (t.physicsAccumulator >= t.fixedDelta && t.fixedDelta > 0) {
    t.physicsAccumulator -= t.fixedDelta;
    // Past the limit the backlog is thrown away, so slow physics cannot make each following frame
    // slower still.
    if (++steps > kMaxPhysicsStepsPerFrame) {
      t.physicsAccumulator = 0;
      break;
    }
    frames_.RunPendingStarts();
    t.inPhysicsStep = true;
    t.fixedElapsed += t.fixedDelta;
    ++t.physicsStepCount;
    frames_.EveryPhysicsStep();
    routines_.ResumePhysicsStep();
    EachSystem([&](EngineSystem& s) { s.PhysicsStep(t.fixedDelta); });
    t.inPhysicsStep = false;
  }
}

void Engine::EndOfFrame() {
  ProcessDestroys(false);
  LoadPendingScene();
  EachSystem([](EngineSystem& s) { s.EndOfFrame(); });
}

// Lifecycle -------------------------------------------------------------------------------

bool Engine::Draws() const {
  return std::any_of(systems_.begin(), systems_.end(),
                     [](const SystemEntry& e) { return e.system->Draws(); });
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  return Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Engine::Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent, Scene* scene,
                           const Placement* worldPlacement) {
  SceneObject* raw = tree.get();
  // The tree is placed and positioned before activation, so creation hooks already see its parent,
  // scene and world position.
  raw->InsertAt(std::move(tree), parent, scene ? scene : activeScene_.get());
  if (worldPlacement)
    raw->GetTransform().SetPositionAndRotation(worldPlacement->position, worldPlacement->rotation);
  raw->RefreshActivation();
  return raw;
}

void Engine::AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
  // A creation hook of one root may destroy a later one, so the second loop goes through Ref and
  // skips roots that are gone or about to go.
  std::vector<Ref<SceneObject>> placed;
  for (auto& root : roots) {
    SceneObject* r = root.get();
    r->InsertAt(std::move(root), nullptr, &scene);
    placed.emplace_back(r);
  }
  for (auto& root : placed)
    if (SceneObject* r = root.Get(); r && !r->IsDestroyPending()) r->RefreshActivation();
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  if (object.Parent())
    Log::Warning("'{}' is kept across scene loads: it is moved to the root", object.Name());
  if (object.GetScene() == persistentScene_.get() && !object.Parent()) return;
  object.MoveTo(nullptr, persistentScene_.get());
}

void Engine::Destroy(SceneObject* object, float delay) {
  if (!object) return;
  // The due time is in scaled game time, so a delay stands still while the scale is 0. A negative
  // delay counts as 0.
  destroyQueue_.push_back({object->Life(), object, true, clock_.elapsed + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* component, float delay) {
  if (!component) return;
  destroyQueue_.push_back(
      {component->Life(), component, false, clock_.elapsed + std::max(0.0f, delay)});
}

void Engine::DestroyImmediate(SceneObject* object) {
  if (object) object->DestroyNow();
}

void Engine::DestroyImmediate(Component* component) {
  if (component) component->GetObject().DestroyComponentNow(*component);
}

void Engine::ProcessDestroys(bool all) {
  // Destruction hooks may queue further destroys, which the next round handles in the same frame.
  // The limit stops hooks that keep queueing; what is left stays queued for a later call.
  for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    // Due entries leave the queue before any hook runs, since hooks may append to it. Entries
    // whose target has already died are dropped.
    std::erase_if(destroyQueue_, [&](PendingDestroy& d) {
      if (!d.life->alive) return true;
      if (!all && d.at > clock_.elapsed) return false;
      due.push_back(d);
      return true;
    });
    if (due.empty()) return;
    for (auto& d : due) {
      // An earlier entry of this batch may have freed this target, as when an object was queued
      // twice.
      if (!d.life->alive) continue;
      if (d.isObject)
        DestroyImmediate(static_cast<SceneObject*>(d.target));
      else
        DestroyImmediate(static_cast<Component*>(d.target));
    }
  }
}

// Scenes ----------------------------------------------------------------------------------

int Engine::SceneIndexOf(const std::string& name) const {
  // Matches the full path or its last part, so "Levels/Intro" is also found as "Intro". With equal
  // short names the first in the list wins.
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name || SceneNameOf(buildList_[i]) == name) return static_cast<int>(i);
  return -1;
}

bool Engine::Start(int firstSceneIndex) {
  if (!started_) {
    // Set before the hooks run, so they are not repeated by a nested Start or by a later one after
    // a failed load.
    started_ = true;
    for (auto& hook : startupHooks_) hook();
  }
  if (!LoadScene(firstSceneIndex)) return false;
  LoadPendingScene();
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("scene {} is not in the build list ({} scenes)", buildIndex, buildList_.size());
    return false;
  }
  // A later request in the same frame replaces this one.
  pendingScene_ = buildIndex;
  return true;
}

bool Engine::LoadScene(const std::string& name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    Log::Error("scene '{}' is not in the build list", name);
    return false;
  }
  return LoadScene(index);
}

void Engine::ClearScene(Scene& scene) {
  auto& roots = scene.Roots();
  // The last root is looked up afresh each time, because teardown hooks may add or remove roots.
  while (!roots.empty()) {
    SceneObject& root = *roots.back();
    if (root.IsDestroyPending())
      root.Detach();  // frees it: its teardown already ran
    else
      root.DestroyNow();
  }
}

void Engine::LoadPendingScene() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  // Reset before the teardown and the loader run, so a LoadScene call made from either is kept for
  // the next load instead of being lost.
  pendingScene_ = -1;
  // The old scene is emptied while it is still the active one, so its teardown hooks do not see
  // the new scene.
  ClearScene(*activeScene_);
  const std::string& path = buildList_[static_cast<size_t>(index)];
  activeScene_ = std::make_unique<Scene>(SceneNameOf(path), index, true);
  if (!sceneLoader_) {
    Log::Error("no scene loader installed: scene '{}' stays empty", path);
    return;
  }
  if (!sceneLoader_(*activeScene_, path)) Log::Error("scene '{}' did not load completely", path);
}

// App state -------------------------------------------------------------------------------

void Engine::SetAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  // Hooks may disable or destroy other behaviours, so the loop walks a snapshot and checks each
  // one again before calling it.
  for (auto& t : frames_.Snapshot())
    if (Behaviour* b = t.Get(); b && b->IsActiveAndEnabled()) b->WhenAppPaused(paused);
  EachSystem([&](EngineSystem& s) { s.AppPaused(paused); });
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set first, so a hook that calls Quit again returns at once. This only records the request and
  // tells behaviours and systems; it does not stop the frame in progress.
  quitRequested_ = true;
  for (auto& t : frames_.Snapshot())
    if (Behaviour* b = t.Get(); b && b->IsActiveAndEnabled()) b->WhenAppQuits();
  EachSystem([](EngineSystem& s) { s.AppQuits(); });
}

}  // namespace tl
