#pragma once
// Points an object's forward along the camera's. The camera is looked up on the first frame
// that runs, so objects made before the camera exists still find it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace game {

class LookAtCamera : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<LookAtCamera>& f);
  void EveryFrame() override;

 private:
  tl::Ref<tl::SceneObject> _camera;
};

}  // namespace game
