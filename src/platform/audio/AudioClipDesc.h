#pragma once
// What a synthesised clip is made of: one or more voices, each a waveform shaped by an
// envelope, a pitch slide, vibrato, a noise mix and a filter. Designers write these as JSON
// (docs/audio-clips.md); AudioSynth turns them into samples.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

template <class T>
class Fields;

// Attack and release never go below this, so no voice starts or stops with a click.
inline constexpr float kMinFadeSeconds = 0.002f;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, LowPass, HighPass };

// Attack, decay and release in seconds; sustain is a level in [0, 1]. `curve` bends the decay
// and release: 1 is a straight line, larger values fall fast at first and then tail off.
struct EnvelopeDesc {
  float attack = 0.005f;
  float decay = 0;
  float sustain = 1;
  float release = 0.05f;
  float curve = 1;
  static void Describe(Fields<EnvelopeDesc>& fields);
};

// Glides the pitch by `semitones` over `time` seconds from the voice's start (0: over the
// whole held duration), evenly in semitones. Data may give the end frequency `to` instead;
// the voice turns it into semitones once its own frequency is read.
struct PitchSlideDesc {
  float semitones = 0;
  float time = 0;
  float to = 0;  // Hz, 0: by semitones
  static void Describe(Fields<PitchSlideDesc>& fields);
};

struct VibratoDesc {
  float rate = 0;   // Hz
  float depth = 0;  // semitones either way
  static void Describe(Fields<VibratoDesc>& fields);
};

struct FilterDesc {
  FilterType type = FilterType::None;
  float cutoff = 1000;  // Hz
  float q = 0.7071f;
  static void Describe(Fields<FilterDesc>& fields);
};

struct SynthVoiceDesc {
  Waveform waveform = Waveform::Sine;
  float frequency = 440;  // Hz; for noise, how often the random value changes (times two)
  float start = 0;        // seconds from the start of the clip
  float duration = 0.1f;  // seconds the note is held; the release follows
  float volume = 1;
  float duty = 0.5f;   // square waves: the share of each period spent high
  float noiseMix = 0;  // share of white noise mixed into the tone, [0, 1]
  EnvelopeDesc envelope;
  PitchSlideDesc slide;
  VibratoDesc vibrato;
  FilterDesc filter;

  float End() const { return start + duration + std::max(envelope.release, kMinFadeSeconds); }
  static void Describe(Fields<SynthVoiceDesc>& fields);
};

struct AudioClipDesc {
  std::string name;
  float volume = 1;
  uint32_t seed = 1;  // noise is the same on every render
  std::vector<SynthVoiceDesc> voices;
  // A looping clip (music) lasts exactly this many seconds; whatever still sounds at its end
  // is folded onto its start, so it plays round without a seam. 0: a one-shot.
  float loop = 0;

  // Seconds until the last voice has faded out.
  float VoicesEnd() const {
    float end = 0;
    for (const SynthVoiceDesc& v : voices) end = std::max(end, v.End());
    return end;
  }
  float Length() const { return loop > 0 ? loop : VoicesEnd(); }
  static void Describe(Fields<AudioClipDesc>& fields);
};

// The enumerations and records above, once; readers call it before they read.
void RegisterAudioClipRecords();

}  // namespace tl
