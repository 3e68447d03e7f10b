#pragma once
// Typed template helpers. They reach the root's components through one function of the data
// layer, so that the many files holding a template need not include SceneObject.h.
#include "platform/core/Component.h"

namespace tl {

// The first component of `object` that `accepts` takes, skipping those about to be destroyed
// as SceneObject::GetComponent does; null for a null object.
Component* FirstComponentWhere(const SceneObject* object, bool (*accepts)(const Component&));

template <class T>
bool IsComponentOf(const Component& c) {
  return dynamic_cast<const T*>(&c) != nullptr;
}

template <class T>
T* TemplateOf<T>::Get() const {
  return dynamic_cast<T*>(FirstComponentWhere(Root(), &IsComponentOf<T>));
}

template <class T>
T* Instantiate(const TemplateOf<T>& templ, Vec3 position, Quat rotation, SceneObject* parent) {
  SceneObject* o = Instantiate(static_cast<const TemplateRef&>(templ), position, rotation, parent);
  return dynamic_cast<T*>(FirstComponentWhere(o, &IsComponentOf<T>));
}

template <class T>
T* Instantiate(const TemplateOf<T>& templ, SceneObject* parent) {
  SceneObject* o = Instantiate(static_cast<const TemplateRef&>(templ), parent);
  return dynamic_cast<T*>(FirstComponentWhere(o, &IsComponentOf<T>));
}

}  // namespace tl
