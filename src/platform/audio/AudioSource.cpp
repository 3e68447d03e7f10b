/*
 * Holds a scene object's sound settings and, while the component is enabled, an emitter that plays
 * with them. Setters store the value and pass it on if there is an emitter; WhenEnabled creates
 * one and ApplySettings brings it up to date with what was set before. The emitter takes its
 * position from the transform before a start and, while it holds a voice, at the end of a frame
 * through AudioSystem. WhenDisabled destroys the emitter and so ends its sounds.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"

namespace tl {

// Constructor and destructor are defined here because the header only declares AudioEmitter, and
// the unique_ptr needs the complete type to delete it.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(Fields<AudioSource>& f) {
  f.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .Field("minDistance", &AudioSource::minDistance_)
      .Field("maxDistance", &AudioSource::maxDistance_)
      .Field("rolloff", &AudioSource::rolloff_)
      .Field("mixerGroup", &AudioSource::mixerGroup_)
      .Field("playOnEnable", &AudioSource::playOnEnable_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // The name has to be read before the next line moves the clip away; a null clip gets an empty
  // name.
  std::string name = clip ? clip->Name() : std::string();
  clip_ = AssetRef<AudioClip>(std::move(name), std::move(clip));
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  if (emitter_) emitter_->SetVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (emitter_) emitter_->SetPitch(pitch);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (emitter_) emitter_->SetLoop(loop);
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = blend;
  if (emitter_) emitter_->SetSpatial(Spatial());
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  minDistance_ = minDistance;
  maxDistance_ = maxDistance;
  if (emitter_) emitter_->SetSpatial(Spatial());
}

void AudioSource::SetMixerGroup(std::string name) {
  mixerGroup_ = std::move(name);
  // Finding the group takes the device, so a disabled source only keeps the name until WhenEnabled
  // applies the settings.
  if (emitter_) ApplySettings();
}

MixerGroup* AudioSource::Group() const { return emitter_ ? emitter_->Group() : nullptr; }

SpatialSettings AudioSource::Spatial() const {
  return {spatialBlend_, minDistance_, maxDistance_, rolloff_};
}

void AudioSource::ApplySettings() {
  emitter_->SetVolume(volume_);
  emitter_->SetPitch(pitch_);
  emitter_->SetLoop(loop_);
  emitter_->SetSpatial(Spatial());
  // Group makes a group that does not exist yet, so a name used here for the first time gives a
  // new group, not null. Only an empty name means no group.
  emitter_->SetGroup(mixerGroup_.empty() ? nullptr : &system_->Device().Group(mixerGroup_));
}

void AudioSource::FollowTransform() {
  const Transform& t = GetTransform();
  // Equal versions mean the object has not moved since it was last placed, which spares the
  // emitter a refresh.
  if (!emitter_ || t.Version() == placedVersion_) return;
  placedVersion_ = t.Version();
  emitter_->SetPosition(t.Position());
}

bool AudioSource::Sounding() const { return emitter_ && emitter_->HasVoice(); }

bool AudioSource::CanPlay(const char* what) const {
  // The emitter exists just while the component is enabled, so it doubles as the enabled flag.
  if (emitter_) return true;
  Log::Warning("the audio source on '{}' is disabled: {} ignored", GetObject().Name(), what);
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  FollowTransform();
  // The emitter gets its clip only here: SetClip during playback affects the next Play, not what
  // sounds now.
  emitter_->SetClip(clip_.Shared());
  emitter_->Play();
}

void AudioSource::Stop() {
  if (emitter_) emitter_->Stop();
}

void AudioSource::StopClip() {
  if (emitter_) emitter_->StopClip();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  if (!CanPlay("PlayOneShot")) return;
  FollowTransform();
  emitter_->PlayOneShot(std::move(clip), volume);
}

bool AudioSource::IsPlaying() const { return emitter_ && emitter_->IsPlaying(); }

void AudioSource::WhenEnabled() {
  system_ = &AudioSystem::Of(Engine::Current());
  emitter_ = system_->Device().CreateEmitter();
  // The new emitter starts at its default position. Without this reset, a source enabled again on
  // an object that has not moved would match its old version and never be placed there.
  placedVersion_ = ~0u;
  ApplySettings();
  system_->Register(*this);
  // Comes last because Play needs the emitter, and the sound should start with the settings
  // already applied.
  if (playOnEnable_ && clip_) Play();
}

void AudioSource::WhenDisabled() {
  // Has to come before system_ is cleared below.
  system_->Unregister(*this);
  emitter_.reset();  // stops what it played
  system_ = nullptr;
}

}  // namespace tl
