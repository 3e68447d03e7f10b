/*
 * Tells the data reader which keys each part of a clip description takes and within which limits,
 * and adds the checks that involve more than one field. Each Describe lists the fields of one
 * record, and a Check function attached to it handles what a single range cannot express.
 * RegisterAudioClipRecords makes the enumerations and records known under their data names.
 */
#include "platform/audio/AudioClipDesc.h"

#include <fmt/core.h>

#include <cmath>

#include "platform/data/Types.h"

namespace tl {
namespace {

// Half of AudioClip::kSampleRate (44100 / 2), the highest frequency that samples at that rate can
// carry.
constexpr double kNyquist = 22050;
// Every voice is rendered sample by sample when the clip loads: this keeps a clip (a long
// music loop is about 200 s of voices) from stalling the game's start for minutes.
constexpr float kMaxVoiceSeconds = 600;

void CheckSlide(PitchSlideDesc& slide, RecordCheck& check) {
  if (check.Has("to") && check.Has("semitones")) {
    check.Error("to", "give either \"to\" or \"semitones\", not both");
    // With `to` cleared, CheckVoice has nothing to convert and the semitones given in the data
    // stand.
    slide.to = 0;
  }
}

// The slide cannot do this itself, because the interval depends on the voice's own frequency: 440
// Hz sliding to 880 Hz gives 12 * log2(2) = 12 semitones, and to 220 Hz gives -12.
void CheckVoice(SynthVoiceDesc& voice, RecordCheck&) {
  if (voice.slide.to > 0) voice.slide.semitones = 12 * std::log2(voice.slide.to / voice.frequency);
}

void CheckClip(AudioClipDesc& clip, RecordCheck& check) {
  if (clip.voices.empty()) check.Error("voices", "must be a non-empty list of voices");
  float seconds = 0;
  // Adds up sounding time rather than clip length: the silence before a voice does not count, and
  // voices that overlap each count in full. A voice with the default 0.1 s duration and 0.05 s
  // release adds 0.15 s.
  for (const SynthVoiceDesc& v : clip.voices) seconds += v.End() - v.start;
  if (seconds > kMaxVoiceSeconds)
    check.Error("voices", fmt::format("the voices add up to {:.0f} s of sound: at most {:.0f}",
                                      seconds, kMaxVoiceSeconds));
}

}  // namespace

void EnvelopeDesc::Describe(Fields<EnvelopeDesc>& f) {
  f.Field("attack", &EnvelopeDesc::attack).Range(0, 10);
  f.Field("decay", &EnvelopeDesc::decay).Range(0, 10);
  f.Field("sustain", &EnvelopeDesc::sustain).Range(0, 1);
  f.Field("release", &EnvelopeDesc::release).Range(0, 10);
  f.Field("curve", &EnvelopeDesc::curve).Range(0.1, 10);
  f.Ignores("comment");
}

void PitchSlideDesc::Describe(Fields<PitchSlideDesc>& f) {
  f.Field("semitones", &PitchSlideDesc::semitones).Range(-96, 96);
  f.Field("to", &PitchSlideDesc::to).Above(0, kNyquist);
  f.Field("time", &PitchSlideDesc::time).Range(0, 10);
  f.Ignores("comment").Check(CheckSlide);
}

void VibratoDesc::Describe(Fields<VibratoDesc>& f) {
  f.Field("rate", &VibratoDesc::rate).Range(0, 100);
  f.Field("depth", &VibratoDesc::depth).Range(0, 24);
  f.Ignores("comment");
}

void FilterDesc::Describe(Fields<FilterDesc>& f) {
  f.Field("type", &FilterDesc::type).Required();
  f.Field("cutoff", &FilterDesc::cutoff).Above(0, kNyquist);
  f.Field("q", &FilterDesc::q).Range(0.05, 20);
  f.Ignores("comment");
}

void SynthVoiceDesc::Describe(Fields<SynthVoiceDesc>& f) {
  f.Field("wave", &SynthVoiceDesc::waveform);
  // Zero has to stay out: CheckVoice divides by the frequency.
  f.Field("frequency", &SynthVoiceDesc::frequency).Above(0, kNyquist);
  f.Field("start", &SynthVoiceDesc::start).Range(0, 30);
  f.Field("duration", &SynthVoiceDesc::duration).Above(0, 30);
  f.Field("volume", &SynthVoiceDesc::volume).Range(0, 4);
  f.Field("duty", &SynthVoiceDesc::duty).Above(0, 1);
  f.Field("noise", &SynthVoiceDesc::noiseMix).Range(0, 1);
  f.Field("envelope", &SynthVoiceDesc::envelope);
  f.Field("slide", &SynthVoiceDesc::slide);
  f.Field("vibrato", &SynthVoiceDesc::vibrato);
  f.Field("filter", &SynthVoiceDesc::filter);
  f.Ignores("comment").Check(CheckVoice);
}

void AudioClipDesc::Describe(Fields<AudioClipDesc>& f) {
  f.Field("volume", &AudioClipDesc::volume).Range(0, 4);
  f.Field("seed", &AudioClipDesc::seed);
  // The range binds only a loop that is given; leaving the key out keeps the default 0, a
  // one-shot.
  f.Field("loop", &AudioClipDesc::loop).Range(0.05, 60);
  f.Field("voices", &AudioClipDesc::voices);
  f.Ignores("comment").Check(CheckClip);
}

void RegisterAudioClipRecords() {
  // A function-local static is initialised once, so repeated calls register nothing twice.
  static const bool registered = [] {
    Types::Enum<Waveform>("Waveform", {{"sine", Waveform::Sine},
                                       {"square", Waveform::Square},
                                       {"triangle", Waveform::Triangle},
                                       {"saw", Waveform::Saw},
                                       {"noise", Waveform::Noise}},
                              false);
    // "none" is what a voice without a filter has; data names the filter it wants.
    Types::Enum<FilterType>("FilterType",
                            {{"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}},
                            false);
    Types::Record<EnvelopeDesc>("Envelope");
    Types::Record<PitchSlideDesc>("PitchSlide");
    Types::Record<VibratoDesc>("Vibrato");
    Types::Record<FilterDesc>("Filter");
    Types::Record<SynthVoiceDesc>("SynthVoice");
    Types::Record<AudioClipDesc>("AudioClipDescription");
    return true;
  }();
  (void)registered;
}

}  // namespace tl
