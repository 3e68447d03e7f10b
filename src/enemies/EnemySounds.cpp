/*
 * Plays an enemy's clips through the audio source on its own object: footsteps in list order,
 * other sounds drawn at random from the list passed in. Without a source nothing is played.
 */
#include "enemies/EnemySounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace game {

void EnemySounds::Describe(tl::Fields<EnemySounds>& f) {
  f.Field("_steps", &EnemySounds::_steps)
      .Field("_swing", &EnemySounds::_swing)
      .Field("_punch", &EnemySounds::_punch)
      .Field("_metalHit", &EnemySounds::_metalHit);
}

void EnemySounds::OnCreate() { _audioSource = GetObject().GetComponent<tl::AudioSource>(); }

void EnemySounds::Play(const Clip& clip) {
  if (tl::AudioSource* source = _audioSource.Get()) source->PlayOneShot(clip);
}

void EnemySounds::PlayStep() {
  if (_steps.empty()) return;
  // Brings the index back into range should the list have become shorter than it.
  if (_currentStep >= static_cast<int>(_steps.size())) _currentStep = 0;
  Play(_steps[_currentStep]);
  // With three clips the index runs 0, 1, 2, 0, and it advances even when there is no source.
  _currentStep = (_currentStep + 1) % static_cast<int>(_steps.size());
}

void EnemySounds::PlayRandomClip(const std::vector<Clip>& clips, float volume) {
  if (clips.empty()) return;
  // The upper bound is exclusive, so the index stays inside the list.
  const Clip& clip = clips[tl::Random::Range(0, static_cast<int>(clips.size()))];
  if (tl::AudioSource* source = _audioSource.Get()) source->PlayOneShot(clip, volume);
}

}  // namespace game
