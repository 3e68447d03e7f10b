/*
 * Plays clips for emitters on a pool of OpenAL sources created when the device opens. Play picks a
 * voice, ties it to its emitter, and Apply sets the source's gain, pitch, looping and position
 * from the emitter, its mixer group and the listener; Refresh and RefreshAll repeat that for
 * voices already in use. Samples are uploaded once per clip and shared between voices. Update has
 * to be called regularly, as it takes back finished voices and frees the buffers of clips that are
 * gone. A silent device gets no samples, and a countdown in each voice replaces the source's
 * state.
 */
#include "platform/audio/AudioCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioSpatial.h"
#include "platform/core/Log.h"

namespace tl {
namespace {

// The floor above zero also keeps the silent countdown moving, so that a sound at pitch 0 still
// ends.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
// Lets designers ask for more than full volume (a horn at 2), as the mix headroom allows.
constexpr float kMaxSourceGain = 8.0f;

// The engine's +Z is forward; OpenAL looks down -Z.
void SetAlPosition(ALuint source, Vec3 p) { alSource3f(source, AL_POSITION, p.x, p.y, -p.z); }

}  // namespace

bool AudioCore::Open(const AudioDeviceSettings& settings) {
  Close();
  if (!output_.Open(settings)) return false;
  // Distance and panning are worked out here, so sources sit around a fixed listener.
  alDistanceModel(AL_NONE);
  for (int i = 0; i < settings.voiceCount; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // A device may offer fewer sources than asked for; the pool then keeps those it got, and
    // opening still succeeds.
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
    Voice voice;
    voice.source = source;
    voices_.push_back(std::move(voice));
  }
  ApplyListenerGain();
  return true;
}

void AudioCore::Close() {
  if (!output_.IsOpen()) return;
  for (Voice& v : voices_) {
    // Emitters outlive the device's voices, so their counts of busy voices must be brought back
    // down here.
    if (v.owner) --v.owner->busyVoices_;
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  voices_.clear();
  // Buffers go after the sources, because OpenAL refuses to delete a buffer that is still attached
  // to one. The output closes last, since these calls need its context.
  for (auto& [id, upload] : uploads_) alDeleteBuffers(1, &upload.buffer);
  uploads_.clear();
  output_.Close();
}

void AudioCore::Update(float realDelta) {
  if (!IsOpen()) return;
  if (Silent()) AdvanceSilent(realDelta);
  // Reaping comes after the silent clock has moved and before the purge: a released voice gives up
  // its clip and detaches its buffer, so a clip that nobody else holds is purged in the same
  // update.
  ReapFinished();
  PurgeUploads();
}

void AudioCore::SetMasterVolume(float volume) {
  masterVolume_ = std::max(volume, 0.0f);
  ApplyListenerGain();
}

void AudioCore::SetMuted(bool muted) {
  muted_ = muted;
  ApplyListenerGain();
}

void AudioCore::ApplyListenerGain() const {
  // Muting changes only the listener's gain, so the master volume is still there when the sound
  // comes back.
  if (IsOpen()) alListenerf(AL_GAIN, muted_ ? 0.0f : masterVolume_);
}

void AudioCore::SetListener(Vec3 position, Quat rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  RefreshAll();
}

// Creates the group when the name is new. Groups are held by pointer, so a returned reference
// stays valid while the list grows. The callback captures this object, and through it a group's
// changes reach the voices already playing.
MixerGroup& AudioCore::Group(std::string_view name) {
  if (MixerGroup* existing = FindGroup(name)) return *existing;
  groups_.push_back(
      std::make_unique<MixerGroup>(std::string(name), [this](const MixerGroup&) { RefreshAll(); }));
  return *groups_.back();
}

MixerGroup* AudioCore::FindGroup(std::string_view name) const {
  for (auto& g : groups_)
    if (g->Name() == name) return g.get();
  return nullptr;
}

int AudioCore::BusyVoiceCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.owner; }));
}

// Emitters ---------------------------------------------------------------------------------

void AudioCore::Play(AudioEmitter& owner, std::shared_ptr<const AudioClip> clip, float volume,
                     bool main) {
  if (!IsOpen() || !clip || clip->SampleCount() == 0) return;
  // An emitter has at most one main voice: a new main sound takes over the old one's source, which
  // must be stopped first because OpenAL does not allow a playing source to change its buffer.
  // Other sounds each take a voice of their own.
  Voice* voice = main ? FindMain(owner) : nullptr;
  if (voice)
    alSourceStop(voice->source);
  else
    voice = Allocate();
  if (!voice) return;
  // A main voice that is reused already counts as busy for this emitter.
  if (!voice->owner) ++owner.busyVoices_;
  voice->owner = &owner;
  voice->main = main;
  voice->volume = volume;
  voice->clip = std::move(clip);
  voice->serial = nextSerial_++;
  // Seconds left at pitch 1: 22050 samples at 44100 per second give 0.5. AdvanceSilent scales the
  // elapsed time by the pitch instead.
  voice->silentLeft = static_cast<double>(voice->clip->SampleCount()) / voice->clip->SampleRate();
  // Set before the source starts, so that the first samples already have the right gain and
  // position.
  Apply(*voice);
  // A silent device keeps time by itself: nothing to upload or start.
  if (Silent()) return;
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(BufferOf(voice->clip)));
  alSourcePlay(voice->source);
}

void AudioCore::Stop(const AudioEmitter& owner) {
  for (Voice& v : voices_)
    if (v.owner == &owner) Release(v);
}

void AudioCore::StopMain(const AudioEmitter& owner) {
  if (Voice* voice = FindMain(owner)) Release(*voice);
}

bool AudioCore::IsPlaying(const AudioEmitter& owner) {
  for (Voice& v : voices_)
    if (v.owner == &owner && Sounds(v)) return true;
  return false;
}

// Expects a voice that has an owner, since Loops asks the owner.
bool AudioCore::Sounds(const Voice& voice) {
  if (Silent()) return voice.silentLeft > 0 || Loops(voice);
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Only the main voice can loop. The emitter's setting is read afresh each time, so turning it off
// lets the sound end.
bool AudioCore::Loops(const Voice& voice) const { return voice.main && voice.owner->Loop(); }

// At pitch 2 a sound uses up its time twice as fast: 0.1 s takes 0.2 s off. A looping voice loses
// none, so it still has its remaining time to run when looping is turned off.
void AudioCore::AdvanceSilent(float seconds) {
  for (Voice& v : voices_)
    if (v.owner && !Loops(v)) v.silentLeft -= static_cast<double>(seconds) * PitchOf(v);
}

void AudioCore::Refresh(const AudioEmitter& owner) {
  for (Voice& v : voices_)
    if (v.owner == &owner) Apply(v);
}

void AudioCore::RefreshAll() {
  for (Voice& v : voices_)
    if (v.owner) Apply(v);
}

// Voices -----------------------------------------------------------------------------------

AudioCore::Voice* AudioCore::FindMain(const AudioEmitter& owner) {
  for (Voice& v : voices_)
    if (v.owner == &owner && v.main) return &v;
  return nullptr;
}

// Tries a free voice, then one whose sound has ended, then takes one from a sound still playing.
// The result has no owner; null means the new sound is dropped.
AudioCore::Voice* AudioCore::Allocate() {
  auto free = [&]() -> Voice* {
    for (Voice& v : voices_)
      if (!v.owner) return &v;
    return nullptr;
  };
  if (Voice* v = free()) return v;
  // Voices that ended since the last Update still have an owner; taking them back first avoids
  // cutting off a sound for nothing.
  ReapFinished();
  if (Voice* v = free()) return v;
  // All busy: the sound that started longest ago gives way, unless it loops.
  Voice* oldest = nullptr;
  // No free voice was found, so each one here has an owner and Loops may be asked. The lowest
  // serial is the earliest start.
  for (Voice& v : voices_)
    if (!Loops(v) && (!oldest || v.serial < oldest->serial)) oldest = &v;
  if (oldest) {
    Release(*oldest);
    return oldest;
  }
  if (!warnedFull_)
    Log::Warning("all {} voices hold looping sounds: a sound was dropped", voices_.size());
  warnedFull_ = true;
  return nullptr;
}

// The voice must have an owner. Detaching the buffer and dropping the clip is what lets
// PurgeUploads delete the upload later.
void AudioCore::Release(Voice& voice) {
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, 0);
  --voice.owner->busyVoices_;
  voice.owner = nullptr;
  voice.clip.reset();
}

void AudioCore::ReapFinished() {
  for (Voice& v : voices_)
    if (v.owner && !Sounds(v)) Release(v);
}

// An upload does not keep its clip alive; once the last owner lets go, the buffer is deleted here.
void AudioCore::PurgeUploads() {
  std::erase_if(uploads_, [](auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.buffer);
    return true;
  });
}

ALuint AudioCore::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
  auto it = uploads_.find(clip->Id());
  if (it != uploads_.end()) return it->second.buffer;
  // Asking for the samples is what renders a synthesised clip, so its first play on a real device
  // bears that cost.
  std::vector<int16_t> pcm(clip->Samples().size());
  std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(), [](float s) {
    // Clamping comes first, as a sample beyond full scale would not fit in 16 bits: 1.5 becomes
    // 32767, and 0.5 becomes 16384.
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
  uploads_.emplace(clip->Id(), Upload{clip, buffer});
  return buffer;
}

// Writes every setting that varies between sounds, so a reused source keeps nothing from the one
// before.
void AudioCore::Apply(Voice& voice) const {
  const AudioEmitter& e = *voice.owner;
  const MixerGroup* group = e.Group();
  // The volumes multiply: an emitter at 0.5, a sound at 0.8 and a group at 0.5 give 0.2. Without a
  // group the factor is 1.
  float gain = e.Volume() * voice.volume * (group ? group->Volume() : 1.0f);
  Vec3 pan;
  // At blend 0 distance and direction have no effect, so the listener's place is not consulted.
  if (e.Spatial().blend > 0) {
    Vec3 local = AudioSpatial::ToListenerSpace(e.Position(), listenerPosition_, listenerRotation_);
    gain *= AudioSpatial::BlendedGain(e.Spatial(), local.Length());
    pan = AudioSpatial::PanDirection(e.Spatial(), local);
  }
  alSourcef(voice.source, AL_GAIN, std::clamp(gain, 0.0f, kMaxSourceGain));
  alSourcef(voice.source, AL_PITCH, PitchOf(voice));
  alSourcei(voice.source, AL_LOOPING, Loops(voice) ? AL_TRUE : AL_FALSE);
  SetAlPosition(voice.source, pan);
}

// Shared by Apply and AdvanceSilent, so that silent playback runs at the speed a real source would
// be given.
float AudioCore::PitchOf(const Voice& voice) const {
  const MixerGroup* group = voice.owner->Group();
  return std::clamp(voice.owner->Pitch() * (group ? group->Pitch() : 1.0f), kMinPitch, kMaxPitch);
}

}  // namespace tl
