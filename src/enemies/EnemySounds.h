#pragma once
// The enemy's own sounds, one-shots on the audio source beside it: steps in turn, and a random
// clip of each list for the swing, the blow on the hero and the blow on the train.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Types.h"

namespace tl {
class AudioSource;
}

namespace game {

class EnemySounds : public tl::Behaviour {
 public:
  using Clip = tl::AssetRef<tl::AudioClip>;

  static void Describe(tl::Fields<EnemySounds>& f);
  void OnCreate() override;

  void Play(const Clip& clip);
  void PlayStep();
  void PlaySwing() { PlayRandomClip(_swing, 1); }
  void PlayPunch() { PlayRandomClip(_punch, 1); }
  void PlayMetalHit() { PlayRandomClip(_metalHit, 1); }
  // An empty list plays nothing.
  void PlayRandomClip(const std::vector<Clip>& clips, float volume);

  int CurrentStep() const { return _currentStep; }

 private:
  std::vector<Clip> _steps, _swing, _punch, _metalHit;
  tl::Ref<tl::AudioSource> _audioSource;
  int _currentStep = 0;
};

}  // namespace game
