#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"

namespace tl {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components, so that nothing outlives what it is attached to.
  children_.clear();
  components_.clear();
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
