#pragma once
// Keeps a world-space bar or label turned exactly like the camera, so it reads flat on screen.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Camera;
}

namespace game {

class CameraFacingBeh : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<CameraFacingBeh>& f);
  void OnStart() override;
  // Late, so the camera has already followed and shaken this frame.
  void LateInFrame() override;

  tl::Ref<tl::Camera> camera;
};

}  // namespace game
