#pragma once
// A node of the scene: name, layer, active flag, transform, children in order, components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tl {

class Scene;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  // Creates an active object in the active scene, or under `parent` (keeping local placement).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  // The list the object sits in: its parent's children, or its scene's roots.
  const std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
  int SiblingIndex() const;
  // Moves it to `index` among its siblings, clamped to the list.
  void SetSiblingIndex(int index);
  // Moves it, keeping its local placement, to the end of `parent`'s children or else of
  // `scene`'s roots; its activation follows the new place.
  void MoveTo(SceneObject* parent, Scene* scene);
  SceneObject* FindChild(std::string_view path) const;
  Scene* GetScene() const;
  bool IsDestroyPending() const { return destroyPending_; }

  // Adds a component; its creation hooks run now when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Lookups by type (interfaces work too). Children are searched in hierarchy order,
  // the object itself first; inactive objects only when asked.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyPending())
        if (auto* t = component_cast::Cast<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (includeInactive || o->activeInHierarchy_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const SceneObject* o = this; o; o = o->parent_)
      if (includeInactive || o->activeInHierarchy_)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

 private:
  // The engine places built trees, raises their hooks and tears them down.
  friend class Engine;

  std::vector<std::unique_ptr<SceneObject>>& MutableSiblings();
  // Takes it out of its sibling list; it then belongs to no parent and no scene.
  std::unique_ptr<SceneObject> Detach();
  // Places it at `index` (clamped; -1 for last) among the children of `parent`, or else among
  // the roots of `scene`. Hooks are the caller's: see RefreshActivation.
  void InsertAt(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene,
                int index = -1);
  // Whether where it sits takes part in the frame: an active parent, or a live scene's roots.
  bool ParentActive() const;
  // Works out activeInHierarchy here and below and raises the components' hooks where it
  // changed (and OnCreate where it is still due).
  void RefreshActivation();
  // Disables, raises the destruction hooks here and below, then frees.
  void DestroyNow();
  void DestroyComponentNow(Component& component);
  void RaiseDestroyHooks();

  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = component_cast::Cast<T>(*c); t && !c->IsDestroyPending()) out.push_back(t);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents(out);
    for (auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once placed in a loaded scene and active
  bool destroyPending_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tl
