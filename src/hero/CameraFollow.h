#pragma once
// Keeps the camera rig above the hero at a fixed offset and height, easing after him late in
// every frame. When the level ends the rig glides slowly closer to him.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

class CameraFollow : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<CameraFollow>& f);
  void OnStart() override;
  void LateInFrame() override;

 private:
  // Takes the hero and jumps there; false while there is no hero yet.
  bool Bind();
  tl::Vec3 TargetPosition() const;
  void PlaceAtOnce();
  void Game_OnLevelFinish();

  tl::Vec3 _offset;
  float _speedFollow = 5;
  tl::Ref<tl::SceneObject> _target;
  float _positionY = 0;
  tl::Connection _teleport, _levelFinish;
};

}  // namespace game
