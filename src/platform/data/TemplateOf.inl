#pragma once
// Typed template helpers; needs SceneObject for the component lookup.
#include "platform/core/SceneObject.h"

namespace tl {

template <class T>
T* TemplateOf<T>::Get() const {
  SceneObject* root = Root();
  return root ? root->GetComponent<T>() : nullptr;
}

template <class T>
T* Instantiate(const TemplateOf<T>& templ, Vec3 position, Quat rotation, SceneObject* parent) {
  SceneObject* o = Instantiate(static_cast<const TemplateRef&>(templ), position, rotation, parent);
  return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
T* Instantiate(const TemplateOf<T>& templ, SceneObject* parent) {
  SceneObject* o = Instantiate(static_cast<const TemplateRef&>(templ), parent);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace tl
