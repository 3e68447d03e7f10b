#pragma once
// Components of an object and of its children that are switched on (active themselves), in
// hierarchy order. Unlike a lookup of objects active in the hierarchy, this also answers while
// the tree is being created, before its children have been made live: components that set
// themselves up on creation from their children use it.
#include <vector>

#include "platform/core/SceneObject.h"

namespace game {

template <class T>
void CollectInActiveSubtree(const tl::SceneObject& object, std::vector<T*>& out) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  for (T* t : object.GetComponents<T>()) out.push_back(t);
  for (const auto& child : object.Children()) CollectInActiveSubtree(*child, out);
}

template <class T>
std::vector<T*> InActiveSubtree(const tl::SceneObject& root) {
  std::vector<T*> out;
  CollectInActiveSubtree(root, out);
  return out;
}

}  // namespace game
