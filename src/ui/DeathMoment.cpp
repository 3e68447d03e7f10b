/*
 * Plays three effects at once when the hero dies: slow motion easing back to normal speed, a
 * fading flash and a camera move. OnStart ties Play to the hero's OnDie, and Play is also
 * registered as a method that can be called by name. A missing flash or camera skips only its own
 * effect.
 */
#include "ui/DeathMoment.h"

#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace game {

void DeathMoment::Describe(tl::Fields<DeathMoment>& f) {
  f.Field("_flash", &DeathMoment::_flash)
      .Field("_camera", &DeathMoment::_camera)
      .Field("_slowTimeScale", &DeathMoment::_slowTimeScale)
      .Field("_slowSeconds", &DeathMoment::_slowSeconds)
      .Field("_flashAlpha", &DeathMoment::_flashAlpha)
      .Field("_flashSeconds", &DeathMoment::_flashSeconds)
      .Field("_cameraApproach", &DeathMoment::_cameraApproach)
      .Field("_cameraSeconds", &DeathMoment::_cameraSeconds)
      .Method("Play", &DeathMoment::Play);
}

// The hero's death, not any lost level: leaving a level from the pause panel is no moment.
void DeathMoment::OnStart() {
  if (Hero* hero = Hero::Instance.Get()) _heroDie = hero->OnDie.Subscribe(this, [this] { Play(); });
}

void DeathMoment::WhenDestroyed() { _heroDie.Disconnect(); }

// All in real time: the slow motion must not slow its own way back.
void DeathMoment::Play() {
  // Slows the game at once; the tween then brings it back. InQuad keeps the return slow at first:
  // with the defaults, halfway through the 1.2 seconds the scale is 0.25 + 0.75 * 0.25, about
  // 0.44.
  tl::Time::SetTimeScale(_slowTimeScale);
  tl::Tweens::Value<float>(*this, _slowTimeScale, 1, _slowSeconds,
                           [](float scale) { tl::Time::SetTimeScale(scale); })
      .SetEase(tl::Ease::InQuad)
      .SetUpdate(tl::TweenUpdate::RealTime);
  if (tl::Image* flash = _flash.Get()) {
    flash->GetObject().SetActive(true);
    flash->color.a = _flashAlpha;
    // The callback keeps a Ref and looks the image up again, as it may be gone when the fade ends.
    tl::Tweens::Fade(*flash, 0, _flashSeconds)
        .SetUpdate(tl::TweenUpdate::RealTime)
        .OnComplete([ref = _flash] {
          if (tl::Image* f = ref.Get()) f->GetObject().SetActive(false);
        });
  }
  if (tl::SceneObject* camera = _camera.Get()) {
    tl::Transform& t = camera->GetTransform();
    // The end point is fixed here from the current local position: with the default approach, a
    // local z of -10 ends at -6.5.
    tl::Tweens::LocalMove(t, t.LocalPosition() + tl::Vec3{0, 0, _cameraApproach}, _cameraSeconds)
        .SetEase(tl::Ease::OutCubic)
        .SetUpdate(tl::TweenUpdate::RealTime);
  }
}

}  // namespace game
