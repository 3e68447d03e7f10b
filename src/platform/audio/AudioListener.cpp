/*
 * Ties listener components to the sound system while they are enabled, and gives static access to
 * the master volume of the current engine's device.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace tl {

void AudioListener::SetVolume(float volume) {
  // Without an engine the value is dropped, not kept for later.
  if (Engine* engine = Engine::CurrentOrNull())
    AudioSystem::Of(*engine).Device().SetMasterVolume(volume);
}

float AudioListener::Volume() {
  // Find, unlike the Of used for setting, installs nothing: reading the volume has no side effect.
  AudioSystem* system = AudioSystem::Find();
  return system ? system->Device().MasterVolume() : 1.0f;
}

void AudioListener::WhenEnabled() { AudioSystem::Of(Engine::Current()).Register(*this); }

void AudioListener::WhenDisabled() {
  if (AudioSystem* system = AudioSystem::Find()) system->Unregister(*this);
}

}  // namespace tl
