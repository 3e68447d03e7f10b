#pragma once
// Keeps a screen-overlay element over a point of the world (a counter over a station): late in
// every frame it anchors itself where the main camera sees the point, and hides behind the
// camera.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class SceneObject;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class WorldPointLabel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<WorldPointLabel>& f);

  void LateInFrame() override;

 private:
  tl::Ref<tl::SceneObject> _target;
  tl::Vec3 _offset{0, 3, 0};
};

}  // namespace game
