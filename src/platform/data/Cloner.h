#pragma once
// Deep copies of object trees: names, layers, active flags, transforms and every described
// field of every component, with references into the original redirected into the copy.
#include <memory>

namespace tl {

class SceneObject;
class LoadReport;

class Cloner {
 public:
  // The copy is detached: no scene, no hooks run yet.
  static std::unique_ptr<SceneObject> Clone(const SceneObject& original);
};

}  // namespace tl
