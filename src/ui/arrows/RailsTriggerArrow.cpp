/*
 * Points a border arrow from the hero to the rails drop point and decides when it is visible.
 * OnStart sets the target and subscribes to the drop point, the train's path mover and the wave
 * manager; from then on the event handlers do the work. Two flags carry state between them:
 * _hideArrow is set during a trains wave and blocks pulsing, while _show is false while the train
 * moves and is read when a pulse ends.
 */
#include "ui/arrows/RailsTriggerArrow.h"

#include "hero/Hero.h"
#include "paths/PathMover.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/tween/Tweens.h"
#include "railroad/RailsDropPoint.h"
#include "train/Train.h"
#include "ui/arrows/BorderArrow.h"
#include "waves/WaveManager.h"

namespace game {

void RailsTriggerArrow::Describe(tl::Fields<RailsTriggerArrow>& f) {
  f.Field("_arrow", &RailsTriggerArrow::_arrow);
}

void RailsTriggerArrow::OnStart() {
  Instance = this;
  RailsDropPoint* dropPoint = RailsDropPoint::Instance.Get();
  Hero* hero = Hero::Instance.Get();
  if (BorderArrow* arrow = _arrow.Get(); arrow && hero && dropPoint)
    arrow->SetTarget(&hero->GetObject(), &dropPoint->GetObject());
  if (dropPoint) {
    _subscriptions += dropPoint->OnPositionChange.Subscribe(this, [this] { DropPointMoved(); });
    _subscriptions += dropPoint->OnDisable.Subscribe(this, [this] { DropPointDisabled(); });
  }
  Train* train = Train::Instance.Get();
  PathMover* mover = train ? train->GetPathMover() : nullptr;
  if (mover) {
    _subscriptions += mover->OnMoveBegin.Subscribe(this, [this] { TrainMoveBegin(); });
    _subscriptions += mover->OnMoveStop.Subscribe(this, [this] { TrainMoveStop(); });
  }
  WaveManager* waves = WaveManager::Instance();
  if (waves) {
    _subscriptions += waves->OnTrainsWaveStart.Subscribe(this, [this] { WaveStart(); });
    _subscriptions += waves->OnTrainsWaveEnd.Subscribe(this, [this] { WaveEnd(); });
    // The events report only changes, so a wave already running at this point has to be applied by
    // hand.
    if (waves->TrainAttackWave()) WaveStart();
  }
  if (mover && mover->IsMoving()) TrainMoveBegin();
}

void RailsTriggerArrow::WhenDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void RailsTriggerArrow::WaveStart() {
  _hideArrow = true;
  if (BorderArrow* arrow = _arrow.Get()) arrow->Hide();
}

void RailsTriggerArrow::WaveEnd() {
  _hideArrow = false;
  if (BorderArrow* arrow = _arrow.Get()) arrow->Show();
}

void RailsTriggerArrow::TrainMoveBegin() {
  _show = false;
  if (BorderArrow* arrow = _arrow.Get()) arrow->Hide();
}

void RailsTriggerArrow::TrainMoveStop() {
  _show = true;
  if (_hideArrow) return;
  if (BorderArrow* arrow = _arrow.Get()) arrow->Show();
  DropPointMoved();
}

void RailsTriggerArrow::DropPointMoved() {
  BorderArrow* arrow = _arrow.Get();
  if (_hideArrow || !arrow) return;
  arrow->Show();
  // The old tween is killed before the scale is reset, so the new pulse starts from normal size.
  // Twenty yoyo loops of 0.3 seconds last 6 seconds, and the even count ends back at normal size.
  _pulsing.Kill();
  arrow->GetTransform().SetLocalScale(tl::Vec3::One());
  _pulsing = tl::Tweens::Scale(arrow->GetTransform(), kPulseScale, kPulseSeconds)
                 .SetLoops(kPulseLoops, tl::LoopType::Yoyo)
                 .SetEase(tl::Ease::Linear)
                 .OnComplete([this] {
                   // A drop point move shows the arrow even while the train runs; when the pulse
                   // is over, it goes away unless the train has stopped meanwhile.
                   if (BorderArrow* a = _arrow.Get(); a && !_show) a->Hide();
                 });
}

void RailsTriggerArrow::DropPointDisabled() {
  if (BorderArrow* arrow = _arrow.Get()) arrow->Hide();
}

}  // namespace game
