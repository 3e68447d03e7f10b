#pragma once
// The sound output: a pool of voices that emitters play on, the listener, the master volume
// and the mixer groups. One device is open at a time.
#include <memory>
#include <string_view>

#include "platform/audio/AudioDeviceSettings.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

class AudioCore;
class AudioEmitter;
class MixerGroup;

class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Without a sound card (or a writable file) this goes on silently after one warning; false
  // only when not even a silent device could open. File output must be the first device the
  // process opens, and always to the same file: the sound library reads that setting once.
  bool Open(const AudioDeviceSettings& settings);
  void Close();
  bool IsOpen() const;
  // What is in use, which is Silent after a fallback.
  AudioOutput Output() const;
  // Once a frame: frees finished voices; the silent device also advances by `realDelta`.
  void Update(float realDelta);

  // The listener's master volume: 0 is silence, 1 full. Muting is separate and keeps it.
  void SetMasterVolume(float volume);
  float MasterVolume() const;
  void SetMuted(bool muted);
  bool Muted() const;
  void SetListener(Vec3 position, Quat rotation);

  // The group of this name, made on first use; groups live as long as the device.
  MixerGroup& Group(std::string_view name);
  MixerGroup* FindGroup(std::string_view name) const;

  std::unique_ptr<AudioEmitter> CreateEmitter();
  int BusyVoiceCount() const;

 private:
  std::shared_ptr<AudioCore> core_;
};

}  // namespace tl
