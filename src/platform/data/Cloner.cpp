/*
 * Copies an object tree in two passes. CopyTree first builds the objects and their components,
 * copying field values as they are and noting in a map which copy stands for which original. Clone
 * then walks the fields of the copied components and points each mapped reference at the copy. The
 * second pass has to wait for the whole tree, since a reference may lead to an object that is
 * copied later.
 */
#include "platform/data/Cloner.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

using Map = std::unordered_map<const Object*, Object*>;

struct Copied {
  Component* copy;
  const TypeInfo* type;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Map& map,
                                      std::vector<Copied>& components);

void CopyComponents(const SceneObject& src, SceneObject& dst, Map& map,
                    std::vector<Copied>& components) {
  for (auto& c : src.Components()) {
    // A component about to be destroyed gets no copy and no map entry, so a reference to it still
    // leads to the original after Remap.
    if (c->IsDestroyPending()) continue;
    const Component& component = *c;
    const TypeInfo* type = Types::Of(component);
    if (!type || !type->createComponent) {
      Log::Error("'{}': a component of type {} cannot be copied: it is not registered", src.Name(),
                 typeid(component).name());
      continue;
    }
    std::unique_ptr<Component> copy = type->createComponent();
    const void* from = type->fromComponent(const_cast<Component*>(c.get()));
    void* to = type->fromComponent(copy.get());
    // References copied here still point into the original tree until Remap runs.
    for (const FieldInfo& f : type->fields) f.type->copy(f.In(to), f.In(from));
    copy->SetEnabled(c->Enabled());
    // The raw pointer is noted before the move below empties `copy`.
    map[c.get()] = copy.get();
    components.push_back({copy.get(), type});
    dst.Attach(std::move(copy));
  }
}

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, Map& map,
                                      std::vector<Copied>& components) {
  auto dst = std::make_unique<SceneObject>(src.Name());
  dst->SetLayer(src.Layer());
  dst->SetActive(src.ActiveSelf());
  const Transform& t = src.GetTransform();
  Transform& d = dst->GetTransform();
  d.SetLocalPosition(t.LocalPosition());
  d.SetLocalRotation(t.LocalRotation());
  d.SetLocalScale(t.LocalScale());
  map[&src] = dst.get();
  CopyComponents(src, *dst, map, components);
  for (auto& child : src.Children()) {
    std::unique_ptr<SceneObject> c = CopyTree(*child, map, components);
    Engine::Current().Adopt(std::move(c), dst.get());
  }
  return dst;
}

void Remap(const FieldType& type, void* value, const Map& map) {
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      Object* target = type.getRef(value);
      if (!target) return;
      auto it = map.find(target);
      // A target outside the cloned tree has no entry and stays shared: the copy refers to the
      // same object as the original.
      if (it != map.end()) type.setRef(value, it->second);
      return;
    }
    case FieldKind::List:
    case FieldKind::Optional:
      for (size_t i = 0; i < type.size(value); ++i) Remap(*type.element, type.at(value, i), map);
      return;
    case FieldKind::Record:
      // The fields of a nested record are found through the registry, so references inside records
      // and lists of records are redirected too.
      if (const TypeInfo* info = Types::Find(type.cppType))
        for (const FieldInfo& f : info->fields) Remap(*f.type, f.In(value), map);
      return;
    default: return;
  }
}

}  // namespace

std::unique_ptr<SceneObject> Cloner::Clone(const SceneObject& original) {
  Map map;
  std::vector<Copied> components;
  std::unique_ptr<SceneObject> root = CopyTree(original, map, components);
  for (const Copied& c : components) {
    void* object = c.type->fromComponent(c.copy);
    for (const FieldInfo& f : c.type->fields) Remap(*f.type, f.In(object), map);
  }
  return root;
}

}  // namespace tl
