/*
 * Takes the main camera at start when none is set, then copies the camera's rotation to its own
 * object late in each frame.
 */
#include "presentation/CameraFacingBeh.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace game {

void CameraFacingBeh::Describe(tl::Fields<CameraFacingBeh>& f) {
  f.Field("camera", &CameraFacingBeh::camera);
}

void CameraFacingBeh::OnStart() {
  if (!camera) camera = tl::Camera::Main();
}

void CameraFacingBeh::LateInFrame() {
  if (camera) GetTransform().SetRotation(camera->GetTransform().Rotation());
}

}  // namespace game
