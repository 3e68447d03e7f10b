#pragma once
// The hero's death as a moment before the lose panel: the game drops into slow motion and
// eases back, a red flash fades off the screen and the camera moves in on the body.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"

namespace tl {
class Image;
class Transform;
}  // namespace tl

namespace game {

class DeathMoment : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<DeathMoment>& f);

  void OnStart() override;
  void WhenDestroyed() override;

  void Play();

 private:
  tl::Ref<tl::Image> _flash;
  tl::Ref<tl::SceneObject> _camera;  // moved along its own forward, toward the body
  float _slowTimeScale = 0.25f;
  float _slowSeconds = 1.2f;  // real time back to full speed
  float _flashAlpha = 0.45f;
  float _flashSeconds = 0.8f;
  float _cameraApproach = 3.5f;  // metres
  float _cameraSeconds = 1.0f;
  tl::Connection _heroDie;
};

}  // namespace game
