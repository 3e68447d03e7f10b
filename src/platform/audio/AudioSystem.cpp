/*
 * Connects an engine's audio components to one device. Sources and listeners register themselves
 * while enabled; at the end of a frame the sounding sources are moved, the listener is placed, and
 * only then is the device updated. The user's mute and the pause mute are kept as separate flags
 * and reach the device combined, so lifting one leaves the other in force.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tl {

AudioSystem::AudioSystem(const AudioDeviceSettings& settings) { device_.Open(settings); }
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Install(Engine& engine, const AudioDeviceSettings& settings) {
  if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) {
    existing->device_.Open(settings);
    existing->placedListener_ = nullptr;  // the new device starts with its own listener
    // The flags live here, so the reopened device is told of them again.
    existing->ApplyMute();
    return *existing;
  }
  return *engine.AddSystem(std::make_unique<AudioSystem>(settings), system_order::kAudio);
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) return *existing;
  AudioDeviceSettings silent;
  silent.output = AudioOutput::Silent;
  return Install(engine, silent);
}

AudioSystem* AudioSystem::Find() { return Engine::CurrentSystem<AudioSystem>(); }

void AudioSystem::SetMuted(bool muted) {
  userMuted_ = muted;
  ApplyMute();
}

void AudioSystem::AppPaused(bool paused) {
  pauseMuted_ = paused;
  ApplyMute();
}

void AudioSystem::ApplyMute() { device_.SetMuted(userMuted_ || pauseMuted_); }

void AudioSystem::EndOfFrame() {
  // References that have gone empty must be dropped before the loop below dereferences them.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (const Ref<AudioSource>& s : sources_)
    if (s->Sounding()) s->FollowTransform();
  PlaceListener();
  device_.Update(Engine::Current().Clock().realDelta);
}

void AudioSystem::PlaceListener() {
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  // With no listener left, the device keeps the last placement it was given.
  if (listeners_.empty()) return;
  AudioListener* listener = listeners_.back().Get();
  const Transform& t = listener->GetTransform();
  // Both parts are needed: two listeners' transforms can have the same version number, so the
  // version alone would miss a switch between them.
  if (placedListener_.Get() == listener && placedVersion_ == t.Version()) return;
  placedListener_ = listener;
  placedVersion_ = t.Version();
  device_.SetListener(t.Position(), t.Rotation());
}

void AudioSystem::Register(AudioSource& source) {
  // Registering twice has no effect, so a source is listed once.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return s == &source; });
}

void AudioSystem::Register(AudioListener& listener) {
  // Removing it first moves a listener that is already listed to the back, where it becomes the
  // one heard, and avoids a double entry.
  Unregister(listener);
  listeners_.emplace_back(&listener);
  PlaceListener();
}

// Does not place anything itself: the listener enabled before this one takes over at the next
// PlaceListener, at the latest at the end of the frame.
void AudioSystem::Unregister(AudioListener& listener) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l == &listener; });
}

}  // namespace tl
