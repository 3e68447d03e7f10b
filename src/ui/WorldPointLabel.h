#pragma once
// Keeps a screen-overlay element over a point of the world (a counter over a station): late in
// every frame it anchors itself where the main camera sees the point, and hides behind the
// camera. It never draws over the HUD's bars: reaching under them it moves down to their lower
// edge, and with its point under them it hides.
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class RectTransform;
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
  // Where its anchor goes to keep clear of the HUD; none when it must hide.
  std::optional<tl::Vec2> ClearOfTheHud(tl::RectTransform& rect, tl::Vec2 anchor) const;

  tl::Ref<tl::SceneObject> _target;
  tl::Vec3 _offset{0, 3, 0};
};

}  // namespace game
