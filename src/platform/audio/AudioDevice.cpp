/*
 * Forwards its calls to an AudioCore held by shared pointer, and hands that same core to the
 * emitters it creates, so the core lives until the last of them is gone. What it adds is a
 * process-wide rule: one static pointer names the open device, and another device is refused until
 * that one closes.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioCore.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/core/Log.h"

namespace tl {
namespace {
const AudioDevice* g_openDevice = nullptr;  // OpenAL has one current context per process
}

AudioDevice::AudioDevice() : core_(std::make_shared<AudioCore>()) {}
AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(const AudioDeviceSettings& settings) {
  // Reopening the same device passes this check; a different one is turned away before its core is
  // touched.
  if (g_openDevice && g_openDevice != this) {
    Log::Error("another sound device is open: close it first");
    return false;
  }
  bool opened = core_->Open(settings);
  // A failed open clears the pointer too, which leaves the place free for another device.
  g_openDevice = opened ? this : nullptr;
  return opened;
}

void AudioDevice::Close() {
  core_->Close();
  // A device that was refused in Open still gets here from its destructor and must not clear the
  // other device's entry.
  if (g_openDevice == this) g_openDevice = nullptr;
}

bool AudioDevice::IsOpen() const { return core_->IsOpen(); }
AudioOutput AudioDevice::Output() const { return core_->Output(); }
void AudioDevice::Update(float realDelta) { core_->Update(realDelta); }
void AudioDevice::SetMasterVolume(float volume) { core_->SetMasterVolume(volume); }
float AudioDevice::MasterVolume() const { return core_->MasterVolume(); }
void AudioDevice::SetMuted(bool muted) { core_->SetMuted(muted); }
bool AudioDevice::Muted() const { return core_->Muted(); }
void AudioDevice::SetListener(Vec3 position, Quat rotation) {
  core_->SetListener(position, rotation);
}
MixerGroup& AudioDevice::Group(std::string_view name) { return core_->Group(name); }
MixerGroup* AudioDevice::FindGroup(std::string_view name) const { return core_->FindGroup(name); }
std::unique_ptr<AudioEmitter> AudioDevice::CreateEmitter() {
  // The constructor is private and open to this class as a friend; std::make_unique could not call
  // it.
  return std::unique_ptr<AudioEmitter>(new AudioEmitter(core_));
}
int AudioDevice::BusyVoiceCount() const { return core_->BusyVoiceCount(); }

}  // namespace tl
