#include "presentation/LookAtCamera.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace game {

void LookAtCamera::Describe(tl::Fields<LookAtCamera>& f) {
  f.Field("_camera", &LookAtCamera::_camera);
}

// The frame that finds the camera leaves the object as it is.
void LookAtCamera::EveryFrame() {
  if (!_camera) {
    tl::Camera* main = tl::Camera::Main();
    if (main) _camera = &main->GetObject();
    return;
  }
  GetTransform().SetForward(_camera->GetTransform().Forward());
}

}  // namespace game
