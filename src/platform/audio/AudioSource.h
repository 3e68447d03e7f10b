#pragma once
// A scene object's sound: its clip (play, stop, loop), overlapping one-shots at a volume, pitch,
// a 2D to 3D blend with distance fall-off, and the mixer group it plays through. It plays only
// while enabled; disabling stops it.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSpatial.h"
#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"

namespace tl {

template <class T>
class Fields;

class AudioEmitter;
class AudioSystem;
class MixerGroup;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  static void Describe(Fields<AudioSource>& f);

  const AssetRef<AudioClip>& Clip() const { return clip_; }
  void SetClip(AssetRef<AudioClip> clip) { clip_ = std::move(clip); }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  // 0 plays flat, 1 fully placed at the object.
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  void SetDistances(float minDistance, float maxDistance);
  const std::string& MixerGroupName() const { return mixerGroup_; }
  void SetMixerGroup(std::string name);
  // The group it plays through; null while it has none or is not enabled.
  MixerGroup* Group() const;
  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

  // Starts its clip from the beginning.
  void Play();
  // Stops its clip and its one-shots.
  void Stop();
  // Stops its clip; its one-shots play out.
  void StopClip();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);
  void PlayOneShot(const AssetRef<AudioClip>& clip, float volume = 1) {
    PlayOneShot(clip.Shared(), volume);
  }
  // True while its clip or any one-shot still sounds.
  bool IsPlaying() const;

  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  friend class AudioSystem;
  bool CanPlay(const char* what) const;
  void ApplySettings();
  SpatialSettings Spatial() const;
  // Moves the emitter to the object when the object moved.
  void FollowTransform();
  // Only a sounding emitter needs its place; Play and PlayOneShot place it before they start.
  bool Sounding() const;

  AssetRef<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  Rolloff rolloff_ = Rolloff::Logarithmic;
  std::string mixerGroup_;
  bool playOnEnable_ = false;

  AudioSystem* system_ = nullptr;  // set while enabled; the system outlives every scene
  std::unique_ptr<AudioEmitter> emitter_;
  uint32_t placedVersion_ = ~0u;
};

}  // namespace tl
