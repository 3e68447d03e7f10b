#pragma once
// Keeps a camera's viewport on an interface rect, so a model camera fills its panel's frame
// on every screen shape, and draws only while the panel shows.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Camera;
class RectTransform;
}  // namespace tl

namespace game {

class RectViewport : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<RectViewport>& f);
  void WhenEnabled() override;
  void WhenDisabled() override;
  void LateInFrame() override;

 private:
  tl::Ref<tl::Camera> _camera;
  tl::Ref<tl::RectTransform> _rect;
};

}  // namespace game
