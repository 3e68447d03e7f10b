#pragma once
// One place sound comes from: its own clip (play, stop, loop) and any number of overlapping
// one-shots, all sharing its volume, pitch, position and mixer group. Made by an AudioDevice;
// safe to keep after the device closed (it then does nothing).
#include <cstdint>
#include <memory>

#include "platform/audio/AudioSpatial.h"
#include "platform/math/Vec.h"

namespace tl {

class AudioClip;
class AudioCore;
class MixerGroup;

class AudioEmitter {
 public:
  ~AudioEmitter();  // stops everything it plays
  AudioEmitter(const AudioEmitter&) = delete;
  AudioEmitter& operator=(const AudioEmitter&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Changes apply at once to what is playing.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  void SetSpatial(const SpatialSettings& spatial);
  const SpatialSettings& Spatial() const { return spatial_; }
  void SetPosition(Vec3 position);
  Vec3 Position() const { return position_; }
  void SetGroup(MixerGroup* group);
  MixerGroup* Group() const { return group_; }

  // Starts the clip from its beginning (restarting it if it plays).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Stops the clip; the one-shots play out.
  void StopClip();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);
  // True while the clip or any one-shot still sounds.
  bool IsPlaying() const;
  // Holds a voice: it sounds, or it finished since the device last looked. Cheaper to ask
  // than IsPlaying, which queries the library.
  bool HasVoice() const { return busyVoices_ > 0; }

 private:
  friend class AudioDevice;
  friend class AudioCore;
  explicit AudioEmitter(std::shared_ptr<AudioCore> core) : core_(std::move(core)) {}

  std::shared_ptr<AudioCore> core_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  SpatialSettings spatial_;
  Vec3 position_;
  MixerGroup* group_ = nullptr;
  int busyVoices_ = 0;  // kept by the core
};

}  // namespace tl
