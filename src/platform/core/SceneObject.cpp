#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace tl {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components, so that nothing outlives what it is attached to.
  children_.clear();
  components_.clear();
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::MutableSiblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

const std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
  return const_cast<SceneObject*>(this)->MutableSiblings();
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = MutableSiblings();
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto owned = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(owned));
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& siblings = MutableSiblings();
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
  assert(it != siblings.end());
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  Transform::HierarchyChanged();
  return owned;
}

void SceneObject::InsertAt(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene,
                           int index) {
  assert(self.get() == this);
  parent_ = parent;
  scene_ = parent ? nullptr : scene;
  auto& siblings = MutableSiblings();
  size_t at = index < 0 ? siblings.size() : std::min(static_cast<size_t>(index), siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  transform_.MarkDirty();
}

void SceneObject::MoveTo(SceneObject* parent, Scene* scene) {
  InsertAt(Detach(), parent, scene);
  RefreshActivation();
}

bool SceneObject::ParentActive() const {
  return parent_ ? parent_->activeInHierarchy_ : scene_ && scene_->IsLive();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  // Whoever watches the transform (physics) learns of changes through it.
  transform_.MarkDirty();
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (Engine::CurrentOrNull()) RefreshActivation();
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

void SceneObject::RefreshActivation() {
  bool active = ParentActive() && activeSelf_ && !destroyPending_;
  bool changed = active != activeInHierarchy_;
  activeInHierarchy_ = active;
  // Hooks may add or remove components and children: walk by index, re-reading sizes.
  if (changed || active) {
    Ref<SceneObject> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
      Component& c = *components_[i];
      if (changed || (active && !c.created_)) c.RefreshLiveness();
    }
    if (!self) return;
  }
  // Walk a copy of the children: hooks may add, remove or reorder them. Deeper calls push
  // their own runs after this one and take them off again, and may move the storage, so this
  // run is read by index.
  std::vector<Ref<SceneObject>>& walk = ActivationWalk();
  size_t begin = walk.size();
  for (auto& child : children_) walk.emplace_back(child.get());
  size_t end = walk.size();
  for (size_t i = begin; i < end; ++i)
    if (SceneObject* c = walk[i].Get(); c && c->parent_ == this) c->RefreshActivation();
  walk.erase(walk.begin() + static_cast<std::ptrdiff_t>(begin), walk.end());
}

void SceneObject::DestroyNow() {
  if (destroyPending_) return;
  destroyPending_ = true;
  Ref<SceneObject> self(this);
  RefreshActivation();  // raises WhenDisabled on everything live
  if (!self) return;
  RaiseDestroyHooks();
  if (!self) return;
  Detach().reset();
}

void SceneObject::RaiseDestroyHooks() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.created_) c.WhenDestroyed();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RaiseDestroyHooks();
}

void SceneObject::DestroyComponentNow(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  Ref<Component> self(&c);
  c.RefreshLiveness();
  if (c.created_) c.WhenDestroyed();
  if (!self) return;
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != components_.end()) components_.erase(it);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->GetObject() : nullptr;
}

Scene* SceneObject::GetScene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  raw->classSlot_ = component_cast::ClassSlot(typeid(*raw));
  components_.push_back(std::move(component));
  if (activeInHierarchy_) raw->RefreshLiveness();
  return raw;
}

}  // namespace tl
