#pragma once
// The engine instance: clocks, the scenes and their objects, the frame loop and the installed
// systems. One exists at a time; game code reaches it through the static facades
// (Time, SceneObject::Create, Destroy, Scenes, ...).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FrameList.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

// Scene and SceneObject stay declared only: this header is included nearly everywhere, and an
// edit of the scene-object class should not recompile what only reaches the engine.
class Behaviour;
class Scene;
class SceneObject;

class Engine {
 public:
  using SceneLoader = std::function<bool(Scene& into, const std::string& path)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Systems ------------------------------------------------------------------------------
  template <class T>
  T* AddSystem(std::unique_ptr<T> system, int order) {
    T* raw = system.get();
    InstallSystem(std::move(system), order, typeid(T));
    return raw;
  }
  // Whether any installed system draws frames.
  bool Draws() const;
  template <class T>
  T* GetSystem() const {
    return static_cast<T*>(FindSystem(typeid(T)));
  }
  // The system, installed with its default settings on first use.
  template <class T>
  T& SystemOf(int order) {
    if (T* system = GetSystem<T>()) return *system;
    return *AddSystem(std::make_unique<T>(), order);
  }
  // The current engine's system, or null when there is no engine or no such system.
  template <class T>
  static T* CurrentSystem() {
    Engine* engine = CurrentOrNull();
    return engine ? engine->GetSystem<T>() : nullptr;
  }

  // Frames -------------------------------------------------------------------------------
  // Runs one frame; realDelta is the wall time since the previous one.
  void Frame(float realDelta);
  TimeState& Clock() { return clock_; }
  const TimeState& Clock() const { return clock_; }
  RoutineScheduler& Routines() { return routines_; }
  FrameList& Frames() { return frames_; }

  // Scenes -------------------------------------------------------------------------------
  void SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }
  const std::vector<std::string>& BuildList() const { return buildList_; }
  void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  // Runs once, just before the first scene loads.
  void AddStartupHook(std::function<void()> hook) { startupHooks_.push_back(std::move(hook)); }
  // Runs the start-up hooks and loads the first scene of the build list at once.
  bool Start(int firstSceneIndex = 0);
  // Loads at the end of the current frame. False when the scene is not in the build list.
  bool LoadScene(int buildIndex);
  bool LoadScene(const std::string& name);
  Scene& ActiveScene() { return *activeScene_; }
  Scene& PersistentScene() { return *persistentScene_; }
  // Holds template trees: inactive, outside the frame, never found by scene queries.
  Scene& TemplateStore() { return *templateStore_; }
  int SceneIndexOf(const std::string& name) const;

  // Objects ------------------------------------------------------------------------------
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Places a built, detached tree under `parent` or as a root of `scene` (the active one by
  // default) and raises its creation hooks.
  struct Placement {
    Vec3 position;
    Quat rotation;
  };
  SceneObject* Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent, Scene* scene = nullptr,
                     const Placement* worldPlacement = nullptr);
  // Places all roots in the scene first, then raises their creation hooks in order.
  void AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
  void KeepAcrossLoads(SceneObject& object);
  // Removes at the end of the frame (after `delay` seconds of scaled time).
  void Destroy(SceneObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  // Runs the destruction hooks and frees at once; for tools and teardown.
  void DestroyImmediate(SceneObject* object);
  void DestroyImmediate(Component* component);

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    EachSceneComponent(includeInactive, [&out](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  size_t LiveBehaviourCount() const { return frames_.Count(); }

  // App state ----------------------------------------------------------------------------
  void SetAppPaused(bool paused);
  bool AppPaused() const { return appPaused_; }
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct SystemEntry {
    std::unique_ptr<EngineSystem> system;
    int order;
    std::type_index type;
  };
  struct PendingDestroy {
    std::shared_ptr<LifeToken> life;
    Object* target;
    bool isObject;
    double at;
  };

  void InstallSystem(std::unique_ptr<EngineSystem> system, int order, std::type_index type);
  // The components of the active and then the persistent scene in hierarchy order, as
  // SceneObject::GetComponentsInChildren lists them.
  void EachSceneComponent(bool includeInactive, const std::function<void(Component&)>& visit) const;
  EngineSystem* FindSystem(std::type_index type) const;
  // Over a snapshot: a system may be installed from inside a phase.
  template <class F>
  void EachSystem(F&& f) {
    systemSnapshot_.clear();
    for (auto& entry : systems_) systemSnapshot_.push_back(entry.system.get());
    std::vector<EngineSystem*> snapshot;
    snapshot.swap(systemSnapshot_);
    for (EngineSystem* s : snapshot) f(*s);
    snapshot.swap(systemSnapshot_);
  }

  void PhysicsSteps();
  void EndOfFrame();
  void ProcessDestroys(bool all);
  void LoadPendingScene();
  void ClearScene(Scene& scene);

  TimeState clock_;
  RoutineScheduler routines_;
  std::vector<SystemEntry> systems_;
  std::vector<EngineSystem*> systemSnapshot_;  // reused to spare an allocation per phase
  FrameList frames_;
  std::vector<PendingDestroy> destroyQueue_;

  std::vector<std::string> buildList_;
  SceneLoader sceneLoader_;
  std::vector<std::function<void()>> startupHooks_;
  bool started_ = false;
  int pendingScene_ = -1;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<Scene> templateStore_;

  bool appPaused_ = false;
  bool quitRequested_ = false;
};

// Short forms for game code.
inline void Destroy(SceneObject* object, float delay = 0) {
  Engine::Current().Destroy(object, delay);
}
inline void Destroy(Component* component, float delay = 0) {
  Engine::Current().Destroy(component, delay);
}

}  // namespace tl
