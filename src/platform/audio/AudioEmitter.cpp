/*
 * Keeps the settings of one place sound comes from and leaves playing and stopping to the shared
 * core, passing itself as the key to its voices. Setters store the value before calling Refresh,
 * which is handed only the emitter and has to read the new value from it.
 */
#include "platform/audio/AudioEmitter.h"

#include "platform/audio/AudioCore.h"

namespace tl {

// Voices hold a plain pointer to their emitter, so they have to let go of it before it dies.
AudioEmitter::~AudioEmitter() { core_->Stop(*this); }

void AudioEmitter::SetVolume(float volume) {
  volume_ = volume;
  core_->Refresh(*this);
}

void AudioEmitter::SetPitch(float pitch) {
  pitch_ = pitch;
  core_->Refresh(*this);
}

void AudioEmitter::SetLoop(bool loop) {
  loop_ = loop;
  core_->Refresh(*this);
}

void AudioEmitter::SetSpatial(const SpatialSettings& spatial) {
  spatial_ = spatial;
  core_->Refresh(*this);
}

void AudioEmitter::SetPosition(Vec3 position) {
  if (position == position_) return;
  position_ = position;
  // At blend 0 the gain is 1 and the pan direction zero wherever the emitter is, so a move changes
  // nothing audible. The position is stored all the same, and a later SetSpatial refreshes with
  // it.
  if (spatial_.blend > 0) core_->Refresh(*this);
}

void AudioEmitter::SetGroup(MixerGroup* group) {
  group_ = group;
  core_->Refresh(*this);
}

void AudioEmitter::Play() { core_->Play(*this, clip_, 1, true); }
void AudioEmitter::Stop() { core_->Stop(*this); }
void AudioEmitter::StopClip() { core_->StopMain(*this); }
void AudioEmitter::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  core_->Play(*this, std::move(clip), volume, false);
}
bool AudioEmitter::IsPlaying() const { return core_->IsPlaying(*this); }

}  // namespace tl
