/*
 * Turns events of the mover, the train, the waves and the railroad into sounds on one audio
 * source. At rest the source loops the idle clip; setting off stops it and starts the Roll
 * routine, which chains one-shots. Braking ends Roll, and the mover's stop brings the idle back.
 * The wrecked flag, once set, bars the idle for good.
 */
#include "train/TrainSounds.h"

#include "paths/PathMover.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/tween/Tweens.h"
#include "railroad/Railroad.h"
#include "train/Train.h"
#include "waves/WaveManager.h"

namespace game {

void TrainSounds::Describe(tl::Fields<TrainSounds>& f) {
  f.Field("_idle", &TrainSounds::_idle)
      .Field("_horn", &TrainSounds::_horn)
      .Field("_brakeRelease", &TrainSounds::_brakeRelease)
      .Field("_moveStart", &TrainSounds::_moveStart)
      .Field("_moveLoop1", &TrainSounds::_moveLoop1)
      .Field("_moveLoop2", &TrainSounds::_moveLoop2)
      .Field("_brakeApply", &TrainSounds::_brakeApply)
      .Field("_startAttackWave", &TrainSounds::_startAttackWave)
      .Field("_finishBoost", &TrainSounds::_finishBoost);
}

void TrainSounds::OnCreate() {
  _audioSource = GetObject().GetComponent<tl::AudioSource>();
  _train = GetObject().GetComponentInParent<Train>();
  if (auto* mover = GetObject().GetComponentInParent<PathMover>()) {
    _subscriptions += mover->OnMoveBegin.Subscribe(this, [this] { Mover_OnMoveBegin(); });
    _subscriptions += mover->OnMoveStop.Subscribe(this, [this] { StartIdle(); });
  }
  if (Train* train = _train.Get()) {
    _subscriptions += train->OnBrakingBegin.Subscribe(this, [this] { Train_OnBrakingBegin(); });
    _subscriptions += train->OnDestroy.Subscribe(this, [this] { Train_OnDestroy(); });
  }
}

// Idles from creation on, and again once shown after a tutorial kept the train hidden (a
// hidden object's routines stop).
void TrainSounds::WhenEnabled() {
  auto* mover = GetObject().GetComponentInParent<PathMover>();
  // A train that is enabled while rolling must not idle over its own movement.
  if (!_moving.IsRunning() && !(mover && mover->IsMoving())) StartIdle();
}

// A hidden object's source stops.
void TrainSounds::WhenDisabled() { _idling = false; }

void TrainSounds::OnStart() {
  // Either manager may be absent, and then its sound is simply not hooked up.
  if (WaveManager* waves = WaveManager::Instance())
    _subscriptions += waves->OnTrainsWaveStart.Subscribe(
        this, [this] { PlayOnce(_startAttackWave, kAttackWaveVolume); });
  if (Railroad* railroad = Railroad::Instance.Get())
    _subscriptions += railroad->OnAllRailsBuild.Subscribe(this, [this] { PlayOnce(_finishBoost); });
}

void TrainSounds::PlayOnce(const Clip& clip, float volume) {
  if (tl::AudioSource* source = _audioSource.Get(); source && clip) source->PlayOneShot(clip, volume);
}

void TrainSounds::StartIdle() {
  tl::AudioSource* source = _audioSource.Get();
  // OnMoveStop can arrive after the train was destroyed, and the wrecked flag turns it away here.
  if (_wrecked || !source || !_idle) return;
  source->SetClip(_idle);
  source->SetLoop(true);
  source->Play();
  _idling = true;
}

void TrainSounds::StopIdle() {
  if (tl::AudioSource* source = _audioSource.Get()) source->StopClip();
  _idling = false;
}

void TrainSounds::Mover_OnMoveBegin() {
  PlayOnce(_horn);
  // The brake release follows the horn by half a second and is not tied to the Roll routine, so
  // braking within that time does not cancel it.
  tl::Tweens::Delay(*this, kBrakeReleaseDelay, [this] { PlayOnce(_brakeRelease); });
  StopIdle();
  // A second start would otherwise leave the earlier Roll running with its handle lost, and two
  // loops would sound at once.
  StopRoutine(_moving);
  _moving = StartRoutine(Roll());
}

void TrainSounds::Train_OnBrakingBegin() {
  // No further rolling clip is started from here on; the idle waits for OnMoveStop, since the
  // train is still moving while it brakes.
  StopRoutine(_moving);
  PlayOnce(_brakeApply);
}

// The destroyed train stops where it is, which would start the idle chuffing over the wreck.
void TrainSounds::Train_OnDestroy() {
  // Together the flag and StopIdle cover both orders of events: an idle begun before this call is
  // stopped, a later one is refused.
  _wrecked = true;
  StopIdle();
  StopRoutine(_moving);
}

// A missing clip still waits a moment, so that the loop never spins within one frame.
static float LengthOf(const TrainSounds::Clip& clip) {
  return clip && clip->Length() > 0 ? clip->Length() : 1.0f;
}

// Runs until its handle is stopped or the object is hidden. Each wait lasts as long as the clip
// just started: with a start of 2 s and loops of 3 s, the first loop sounds at 2 s, the second at
// 5 s and the first again at 8 s.
tl::Routine TrainSounds::Roll() {
  PlayOnce(_moveStart);
  co_await tl::WaitRealSeconds(LengthOf(_moveStart));
  while (true) {
    PlayOnce(_moveLoop1);
    co_await tl::WaitRealSeconds(LengthOf(_moveLoop1));
    PlayOnce(_moveLoop2);
    co_await tl::WaitRealSeconds(LengthOf(_moveLoop2));
  }
}

}  // namespace game
