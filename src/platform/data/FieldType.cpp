/*
 * Resolves what a reference field may point at and compares field values by their description. The
 * reference helpers accept a scene object or a component and move between the two.
 */
#include "platform/data/FieldType.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace tl {

namespace detail {

SceneObject* SceneObjectOf(Object* o) {
  if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->GetObject();
  return nullptr;
}
Component* AsComponent(Object* o) { return dynamic_cast<Component*>(o); }

Component* FindComponentOf(Object* o, bool (*fits)(Component*)) {
  SceneObject* object = SceneObjectOf(o);
  if (!object) return nullptr;
  for (auto& c : object->Components())
    if (!c->IsDestroyPending() && fits(c.get())) return c.get();
  return nullptr;
}

Object* GetSceneObjectRef(const void* field) {
  return static_cast<const Ref<SceneObject>*>(field)->Get();
}

bool SetSceneObjectRef(void* field, Object* target) {
  auto& ref = *static_cast<Ref<SceneObject>*>(field);
  if (!target) {
    ref.Reset();
    return true;
  }
  SceneObject* o = SceneObjectOf(target);
  // A target that does not fit leaves the reference null, not at its former object, and the result
  // is false.
  ref = o;
  return o != nullptr;
}

}  // namespace detail

bool ValuesEqual(const FieldType& type, const void* a, const void* b) {
  // Types with their own == stop here; lists go on element by element, in order, and records field
  // by field.
  if (type.equals) return type.equals(a, b);
  if (type.kind == FieldKind::List || type.kind == FieldKind::Optional) {
    size_t n = type.size(a);
    if (n != type.size(b)) return false;
    for (size_t i = 0; i < n; ++i)
      if (!ValuesEqual(*type.element, type.at(const_cast<void*>(a), i),
                       type.at(const_cast<void*>(b), i)))
        return false;
    return true;
  }
  // A type that is not registered has no fields to compare and counts as different, even from
  // itself.
  if (const TypeInfo* info = Types::Find(type.cppType)) {
    for (const FieldInfo& f : info->fields)
      if (!ValuesEqual(*f.type, f.In(a), f.In(b))) return false;
    return true;
  }
  return false;
}

}  // namespace tl
