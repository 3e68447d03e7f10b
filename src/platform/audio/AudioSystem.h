#pragma once
// The engine's sound: owns the device, places sources and the listener from their transforms
// once a frame (after everything has moved), and mutes while the app is paused.
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tl {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(const AudioDeviceSettings& settings);
  ~AudioSystem() override;

  // Sets up the engine's sound with these settings; an existing system reopens its device.
  static AudioSystem& Install(Engine& engine, const AudioDeviceSettings& settings);
  // The engine's sound; a silent one is installed on first use where the app set up none.
  static AudioSystem& Of(Engine& engine);
  // The current engine's sound if it has one; never installs.
  static AudioSystem* Find();

  AudioDevice& Device() { return device_; }
  // The player's mute (or --mute); the pause mute comes on top and is released on its own.
  void SetMuted(bool muted);
  bool Muted() const { return userMuted_; }

  void EndOfFrame() override;
  void AppPaused(bool paused) override;

  // Kept by the components themselves while they are enabled.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);

 private:
  void ApplyMute();
  void PlaceListener();

  AudioDevice device_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;  // the last one enabled is heard through
  // The listener last handed to the device, and its transform's version then: placing it
  // refreshes every playing voice, so a still listener is not placed again.
  Ref<AudioListener> placedListener_;
  uint32_t placedVersion_ = 0;
  bool userMuted_ = false;
  bool pauseMuted_ = false;
};

}  // namespace tl
