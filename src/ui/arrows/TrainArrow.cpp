/*
 * Aims a border arrow from the hero at the train and makes it pulse according to the hero's zone.
 * Zone events from the train go through SetPulsing, which restarts the tween or stops it.
 * Finishing the level clears _active, after which SetPulsing changes nothing.
 */
#include "ui/arrows/TrainArrow.h"

#include "game/Game.h"
#include "hero/Hero.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/tween/Tweens.h"
#include "train/Train.h"
#include "ui/arrows/BorderArrow.h"

namespace game {

void TrainArrow::Describe(tl::Fields<TrainArrow>& f) { f.Field("_arrow", &TrainArrow::_arrow); }

void TrainArrow::OnStart() {
  Instance = this;
  Hero* hero = Hero::Instance.Get();
  Train* train = Train::Instance.Get();
  if (BorderArrow* arrow = _arrow.Get(); arrow && hero && train)
    arrow->SetTarget(&hero->GetObject(), &train->GetObject());
  if (train)
    _zoneChanged = train->OnZoneChanged.Subscribe(this, [this](Train::HeroZone zone) {
      // Wear leaves the pulse as it is; Warning starts it, and another zone stops it.
      if (zone != Train::HeroZone::Wear) SetPulsing(zone == Train::HeroZone::Warning);
    });
  if (Game* game = Game::Instance.Get())
    _levelFinish = game->OnLevelFinish.Subscribe(this, [this] { _active = false; });
}

void TrainArrow::WhenDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void TrainArrow::SetPulsing(bool value) {
  BorderArrow* arrow = _arrow.Get();
  if (!_active || !arrow) return;
  _pulsing.Kill();
  tl::Transform& t = arrow->GetTransform();
  // Killing the tween can leave the arrow mid-pulse, so stopping also puts the scale back to one.
  if (!value) {
    t.SetLocalScale(tl::Vec3::One());
    return;
  }
  _pulsing = tl::Tweens::Scale(t, kPulseScale, kPulseSeconds)
                 .SetLoops(kPulseLoops, tl::LoopType::Yoyo)
                 .SetEase(tl::Ease::Linear);
}

}  // namespace game
