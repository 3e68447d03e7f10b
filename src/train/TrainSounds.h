#pragma once
// The train's voice: an idle loop at rest; horn, brake release and a rolling loop when it sets
// off; the brakes when it slows down; a horn for a train-attack wave and one for the final
// sprint. The idle is the source's own looping clip, since one-shots played one after another
// dip at every seam; the other clips are one-shots over it. A destroyed train falls silent.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/AssetRef.h"

namespace tl {
class AudioSource;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Train;

class TrainSounds : public tl::Behaviour {
 public:
  using Clip = tl::AssetRef<tl::AudioClip>;
  static constexpr float kBrakeReleaseDelay = 0.5f;
  static constexpr float kAttackWaveVolume = 2;

  static void Describe(tl::Fields<TrainSounds>& f);

  bool Idling() const { return _idling; }
  bool Rolling() const { return _moving.IsRunning(); }

  void OnCreate() override;
  void OnStart() override;
  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  void Mover_OnMoveBegin();
  void Train_OnBrakingBegin();
  void Train_OnDestroy();
  void StartIdle();
  void StopIdle();
  void PlayOnce(const Clip& clip, float volume = 1);
  tl::Routine Roll();

  Clip _idle, _horn, _brakeRelease, _moveStart, _moveLoop1, _moveLoop2, _brakeApply,
      _startAttackWave, _finishBoost;
  tl::Ref<Train> _train;
  tl::Ref<tl::AudioSource> _audioSource;
  bool _idling = false;
  tl::RoutineHandle _moving;
  bool _wrecked = false;
  tl::Connections _subscriptions;
};

}  // namespace game
