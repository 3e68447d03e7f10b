#pragma once
// Private: the OpenAL state behind an AudioDevice and its emitters, shared with the emitters
// so that one outliving the device stays safe.
#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDeviceSettings.h"
#include "platform/audio/MixerGroup.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

class AudioClip;
class AudioEmitter;

class AudioCore {
 public:
  AudioCore() = default;
  AudioCore(const AudioCore&) = delete;
  AudioCore& operator=(const AudioCore&) = delete;
  ~AudioCore() { Close(); }

  bool Open(const AudioDeviceSettings& settings);
  void Close();
  bool IsOpen() const { return output_.IsOpen(); }
  AudioOutput Output() const { return output_.Kind(); }
  void Update(float realDelta);

  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }
  void SetListener(Vec3 position, Quat rotation);
  MixerGroup& Group(std::string_view name);
  MixerGroup* FindGroup(std::string_view name) const;
  int BusyVoiceCount() const;

  // Emitter side.
  void Play(AudioEmitter& owner, std::shared_ptr<const AudioClip> clip, float volume, bool main);
  void Stop(const AudioEmitter& owner);
  // Stops the emitter's own clip and leaves its one-shots sounding.
  void StopMain(const AudioEmitter& owner);
  bool IsPlaying(const AudioEmitter& owner);
  void Refresh(const AudioEmitter& owner);

 private:
  struct Voice {
    ALuint source = 0;
    AudioEmitter* owner = nullptr;  // null: free
    bool main = false;              // the emitter's own clip, not a one-shot
    float volume = 1;
    std::shared_ptr<const AudioClip> clip;
    uint64_t serial = 0;  // order of starting, for stealing the oldest
    double silentLeft = 0;  // seconds of the clip still to play, kept on the silent device
  };
  struct Upload {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  Voice* FindMain(const AudioEmitter& owner);
  Voice* Allocate();
  void Release(Voice& voice);
  void ReapFinished();
  void PurgeUploads();
  ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip);
  void Apply(Voice& voice) const;
  float PitchOf(const Voice& voice) const;
  bool Silent() const { return output_.Kind() == AudioOutput::Silent; }
  bool Loops(const Voice& voice) const;
  // The silent device mixes nothing: its voices play out on this clock instead.
  void AdvanceSilent(float seconds);
  // Still playing: the library's word, or the silent clock's.
  bool Sounds(const Voice& voice);
  void ApplyListenerGain() const;
  void RefreshAll();

  OpenAlOutput output_;
  std::vector<Voice> voices_;
  std::unordered_map<uint64_t, Upload> uploads_;
  std::vector<std::unique_ptr<MixerGroup>> groups_;
  Vec3 listenerPosition_;
  Quat listenerRotation_;
  float masterVolume_ = 1;
  bool muted_ = false;
  uint64_t nextSerial_ = 1;
  bool warnedFull_ = false;
};

}  // namespace tl
