#pragma once
// What lies under a press that missed the interface. The app connects one built on the
// physics world's ray casts; the UI system then raises WhenPressed and WhenReleased on the
// behaviours of the object it returns.
namespace tl {

class SceneObject;
struct Ray;

class WorldPressHandler {
 public:
  virtual ~WorldPressHandler() = default;
  // The object of the nearest collider on the ray within `maxDistance`, on a layer of
  // `layerMask`; null when nothing is hit.
  virtual SceneObject* PickObject(const Ray& ray, int layerMask, float maxDistance) = 0;
};

}  // namespace tl
