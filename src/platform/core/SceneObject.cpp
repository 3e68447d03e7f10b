#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"

namespace tl {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components, so that nothing outlives what it is attached to.
  children_.clear();
  components_.clear();
}

const std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = SiblingList();
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto owned = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(owned));
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& siblings = SiblingList();
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
  assert(it != siblings.end());
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return owned;
}

void SceneObject::AppendTo(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene) {
  parent_ = parent;
  scene_ = parent ? nullptr : scene;
  SiblingList().push_back(std::move(self));
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->IsLive());
  engine->RefreshActivation(*this, parentActive);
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
  components_.push_back(std::move(component));
  if (activeInHierarchy_) Engine::Current().ComponentLiveness(*raw);
  return raw;
}

}  // namespace tl
