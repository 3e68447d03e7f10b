#pragma once
// Numbers for scene objects, so that a script can tell apart and reach objects that share a
// name (enemies, pickups, cards). An object keeps its number while it lives; numbers are never
// given twice in a run, so a number of a destroyed object finds nothing rather than another.
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace tl {

class SceneObject;

class ObjectIds {
 public:
  long IdOf(SceneObject& object);
  // Null when no living object has that number.
  SceneObject* Find(long id) const;

 private:
  std::vector<Ref<SceneObject>> objects_;  // number n at n - 1
  std::unordered_map<const SceneObject*, long> ids_;
};

}  // namespace tl
