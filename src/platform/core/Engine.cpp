#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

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
  ClearScene(*activeScene_);
  ClearScene(*persistentScene_);
  templateStore_->roots_.clear();
  while (!systems_.empty()) systems_.pop_back();
  g_current = nullptr;
}

Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::InstallSystem(std::unique_ptr<EngineSystem> system, int order, std::type_index type) {
  auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const SystemEntry& e) { return o < e.order; });
  systems_.insert(at, SystemEntry{std::move(system), order, type});
}

EngineSystem* Engine::FindSystem(std::type_index type) const {
  for (auto& e : systems_)
    if (e.type == type) return e.system.get();
  return nullptr;
}

// Frames ----------------------------------------------------------------------------------

void Engine::Frame(float realDelta) {
  TimeState& t = clock_;
  t.realDelta = realDelta;
  t.realElapsed += realDelta;
  t.delta = std::min(realDelta, t.maximumDelta) * t.scale;
  t.elapsed += t.delta;
  ++t.frameCount;

  EachSystem([](EngineSystem& s) { s.Input(); });
  PhysicsSteps();
  RunPendingStarts();
  ForEachLive(&Behaviour::EveryFrame, Behaviour::kIdleEveryFrame);
  routines_.ResumeFrame();
  EachSystem([&](EngineSystem& s) { s.Update(t.delta, t.realDelta); });
  EachSystem([&](EngineSystem& s) { s.Animate(t.delta); });
  ForEachLive(&Behaviour::LateInFrame, Behaviour::kIdleLateInFrame);
  EndOfFrame();
  EachSystem([](EngineSystem& s) { s.Present(); });
}

void Engine::PhysicsSteps() {
  TimeState& t = clock_;
  t.physicsAccumulator += t.delta;
  int steps = 0;
  while (t.physicsAccumulator >= t.fixedDelta && t.fixedDelta > 0) {
    t.physicsAccumulator -= t.fixedDelta;
    if (++steps > kMaxPhysicsStepsPerFrame) {
      t.physicsAccumulator = 0;
      break;
    }
    RunPendingStarts();
    t.inPhysicsStep = true;
    t.fixedElapsed += t.fixedDelta;
    ++t.physicsStepCount;
    ForEachLive(&Behaviour::EveryPhysicsStep, Behaviour::kIdleEveryPhysicsStep);
    routines_.ResumePhysicsStep();
    EachSystem([&](EngineSystem& s) { s.PhysicsStep(t.fixedDelta); });
    t.inPhysicsStep = false;
  }
}

void Engine::RunPendingStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      b->startQueued_ = false;
      if (!b->live_ || b->started_) continue;
      b->started_ = true;
      b->OnStart();
    }
  }
}

void Engine::ForEachLive(void (Behaviour::*hook)(), unsigned char idleFlag) {
  ++frameListDepth_;
  size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = live_[i];
    if (b && b->started_ && !(b->idleHooks_ & idleFlag)) (b->*hook)();
  }
  if (--frameListDepth_ == 0) CompactFrameLists();
}

// Leaving only clears the slot; the list closes its gaps once per pass, so a frame in which
// hundreds of bullets and effects go away costs one sweep, not one per leaver.
void Engine::CompactFrameLists() {
  if (!liveDirty_) return;
  std::erase(live_, nullptr);
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->frameSlot_ = static_cast<int>(i);
  liveDirty_ = false;
}

size_t Engine::LiveBehaviourCount() const {
  return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](auto* b) { return b; }));
}

void Engine::JoinFrameLists(Behaviour& b) {
  b.frameSlot_ = static_cast<int>(live_.size());
  live_.push_back(&b);
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
}

void Engine::LeaveFrameLists(Behaviour& b) {
  if (b.frameSlot_ < 0) return;
  live_[static_cast<size_t>(b.frameSlot_)] = nullptr;
  b.frameSlot_ = -1;
  liveDirty_ = true;
}

void Engine::EndOfFrame() {
  ProcessDestroys(false);
  LoadPendingScene();
  EachSystem([](EngineSystem& s) { s.EndOfFrame(); });
}

// Lifecycle -------------------------------------------------------------------------------

void Engine::ComponentLiveness(Component& c) {
  SceneObject& o = *c.object_;
  if (o.activeInHierarchy_ && !c.created_ && !c.destroyPending_) {
    c.created_ = true;
    c.OnCreate();
  }
  bool shouldLive = o.activeInHierarchy_ && c.enabled_ && !c.destroyPending_ && c.created_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    c.BecameLive();
    c.WhenEnabled();
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    c.BecameDormant();
    c.WhenDisabled();
  }
}

namespace {
// The children RefreshActivation walks, one run per level of the walk. It is empty between
// walks; only its storage is kept, so that showing and hiding objects (pooled tiles, effects)
// allocates nothing once it has grown. Only the main thread activates objects.
std::vector<Ref<SceneObject>>& ActivationWalk() {
  static std::vector<Ref<SceneObject>> walk;
  return walk;
}
}  // namespace

void Engine::RefreshActivation(SceneObject& object, bool parentActive) {
  bool active = parentActive && object.activeSelf_ && !object.destroyPending_;
  bool changed = active != object.activeInHierarchy_;
  object.activeInHierarchy_ = active;
  // Hooks may add or remove components and children: walk by index, re-reading sizes.
  if (changed || active) {
    Ref<SceneObject> self(&object);
    for (size_t i = 0; i < object.components_.size() && self; ++i) {
      Component& c = *object.components_[i];
      if (changed || (active && !c.created_)) ComponentLiveness(c);
    }
    if (!self) return;
  }
  // Walk a copy of the children: hooks may add, remove or reorder them. Deeper calls push
  // their own runs after this one and take them off again, and may move the storage, so this
  // run is read by index.
  std::vector<Ref<SceneObject>>& walk = ActivationWalk();
  size_t begin = walk.size();
  for (auto& child : object.children_) walk.emplace_back(child.get());
  size_t end = walk.size();
  for (size_t i = begin; i < end; ++i)
    if (SceneObject* c = walk[i].Get(); c && c->parent_ == &object)
      RefreshActivation(*c, object.activeInHierarchy_);
  walk.erase(walk.begin() + static_cast<std::ptrdiff_t>(begin), walk.end());
}

bool Engine::Draws() const {
  return std::any_of(systems_.begin(), systems_.end(),
                     [](const SystemEntry& e) { return e.system->Draws(); });
}

void Engine::Reparent(SceneObject& object, SceneObject* parent, Scene* scene) {
  object.AppendTo(object.Detach(), parent, scene);
  object.transform_.MarkDirty();
  bool parentActive = parent ? parent->activeInHierarchy_ : scene->live_;
  RefreshActivation(object, parentActive);
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  return Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Engine::Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent, Scene* scene,
                           const Placement* worldPlacement) {
  SceneObject* raw = tree.get();
  raw->AppendTo(std::move(tree), parent, scene ? scene : activeScene_.get());
  raw->transform_.MarkDirty();
  if (worldPlacement)
    raw->transform_.SetPositionAndRotation(worldPlacement->position, worldPlacement->rotation);
  RefreshActivation(*raw, parent ? parent->activeInHierarchy_ : raw->scene_->live_);
  return raw;
}

void Engine::AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
  std::vector<Ref<SceneObject>> placed;
  for (auto& root : roots) {
    SceneObject* r = root.get();
    r->AppendTo(std::move(root), nullptr, &scene);
    r->transform_.MarkDirty();
    placed.emplace_back(r);
  }
  for (auto& root : placed)
    if (SceneObject* r = root.Get(); r && !r->destroyPending_) RefreshActivation(*r, scene.live_);
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  if (root->parent_) {
    Log::Warning("'{}' is kept across scene loads: it is moved to the root", root->name_);
  }
  if (root->GetScene() == persistentScene_.get() && !root->parent_) return;
  Reparent(*root, nullptr, persistentScene_.get());
}

void Engine::Destroy(SceneObject* object, float delay) {
  if (!object) return;
  destroyQueue_.push_back({object->Life(), object, true, clock_.elapsed + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* component, float delay) {
  if (!component) return;
  destroyQueue_.push_back(
      {component->Life(), component, false, clock_.elapsed + std::max(0.0f, delay)});
}

void Engine::DestroyImmediate(SceneObject* object) {
  if (object) DestroyNow(*object);
}

void Engine::DestroyImmediate(Component* component) {
  if (component) DestroyNow(*component);
}

void Engine::ProcessDestroys(bool all) {
  for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    std::erase_if(destroyQueue_, [&](PendingDestroy& d) {
      if (!d.life->alive) return true;
      if (!all && d.at > clock_.elapsed) return false;
      due.push_back(d);
      return true;
    });
    if (due.empty()) return;
    for (auto& d : due) {
      if (!d.life->alive) continue;
      if (d.isObject)
        DestroyNow(*static_cast<SceneObject*>(d.target));
      else
        DestroyNow(*static_cast<Component*>(d.target));
    }
  }
}

void Engine::RaiseDestroyHooks(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.created_) c.WhenDestroyed();
  }
  for (size_t i = 0; i < object.children_.size(); ++i) RaiseDestroyHooks(*object.children_[i]);
}

void Engine::DestroyNow(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  Ref<SceneObject> self(&object);
  RefreshActivation(object, false);  // raises WhenDisabled on everything live
  if (!self) return;
  RaiseDestroyHooks(object);
  if (!self) return;
  std::unique_ptr<SceneObject> owned = object.Detach();
  owned.reset();
}

void Engine::DestroyNow(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  Ref<Component> self(&c);
  ComponentLiveness(c);
  if (c.created_) c.WhenDestroyed();
  if (!self) return;
  auto& list = c.object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Scenes ----------------------------------------------------------------------------------

int Engine::SceneIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name || SceneNameOf(buildList_[i]) == name) return static_cast<int>(i);
  return -1;
}

bool Engine::Start(int firstSceneIndex) {
  if (!started_) {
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
  while (!scene.roots_.empty()) {
    SceneObject& root = *scene.roots_.back();
    if (root.destroyPending_) {
      scene.roots_.pop_back();  // its teardown already ran
      continue;
    }
    DestroyNow(root);
  }
}

void Engine::LoadPendingScene() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  pendingScene_ = -1;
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
  std::vector<Ref<Behaviour>> targets(live_.begin(), live_.end());
  for (auto& t : targets)
    if (Behaviour* b = t.Get(); b && b->live_) b->WhenAppPaused(paused);
  EachSystem([&](EngineSystem& s) { s.AppPaused(paused); });
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  std::vector<Ref<Behaviour>> targets(live_.begin(), live_.end());
  for (auto& t : targets)
    if (Behaviour* b = t.Get(); b && b->live_) b->WhenAppQuits();
  EachSystem([](EngineSystem& s) { s.AppQuits(); });
}

}  // namespace tl
