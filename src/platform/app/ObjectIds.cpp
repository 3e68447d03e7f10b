#include "platform/app/ObjectIds.h"

#include "platform/core/SceneObject.h"

namespace tl {

// An address seen before may belong to a new object now: its number counts only while the
// object it was given to still lives there.
long ObjectIds::IdOf(SceneObject& object) {
  auto it = ids_.find(&object);
  if (it != ids_.end() && objects_[static_cast<size_t>(it->second - 1)].Get() == &object)
    return it->second;
  objects_.emplace_back(&object);
  long id = static_cast<long>(objects_.size());
  ids_[&object] = id;
  return id;
}

SceneObject* ObjectIds::Find(long id) const {
  if (id < 1 || id > static_cast<long>(objects_.size())) return nullptr;
  SceneObject* o = objects_[static_cast<size_t>(id - 1)].Get();
  return o && !o->IsDestroyPending() ? o : nullptr;
}

}  // namespace tl
