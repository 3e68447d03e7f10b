/*
 * Renders one synthesised voice, sample by sample, and adds it to a mix buffer. For each sample
 * the slide and vibrato give a frequency, the oscillator turns it into a wave value, noise is
 * blended in, and filter, envelope and gain shape the result. Phase and random state carry over
 * between samples, so they must be produced in order, and a second AddTo continues from them
 * instead of repeating the first.
 */
#include "platform/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tl {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Band-limits the jumps of square and saw waves, which would otherwise alias into hiss.
float PolyBlep(float t, float dt) {
  // Only samples within one phase step dt of the jump are corrected. With dt = 0.1, t = 0.05 gives
  // -0.25 and t = 0.95 gives 0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float Wrap(float t) { return t - std::floor(t); }

// 0 at u = 0, 1 at u = 1; curve > 1 front-loads the change like an exponential fall.
float Bend(float u, float curve) { return 1 - std::pow(1 - u, curve); }

}  // namespace

// The envelope divides by attack, decay and release, hence their lower bound. A zero seed becomes
// 1 because the xorshift in WhiteNoise would stay at zero for good.
SynthVoice::SynthVoice(const SynthVoiceDesc& desc, int sampleRate, uint32_t seed)
    : desc_(desc),
      sampleRate_(static_cast<float>(sampleRate)),
      attack_(std::max(desc.envelope.attack, kMinFadeSeconds)),
      decay_(std::max(desc.envelope.decay, kMinFadeSeconds)),
      release_(std::max(desc.envelope.release, kMinFadeSeconds)),
      slideTime_(desc.slide.time > 0 ? desc.slide.time : desc.duration),
      rng_(seed ? seed : 1),
      filter_(desc.filter, static_cast<float>(sampleRate)) {
  noiseTo_ = WhiteNoise();
}

void SynthVoice::AddTo(std::vector<float>& out, float gain) {
  auto first = static_cast<size_t>(std::lround(desc_.start * sampleRate_));
  // The release runs on after the duration: 1 s plus a 0.5 s release at 44100 Hz is 66150 samples.
  auto count = static_cast<size_t>(std::ceil((desc_.duration + release_) * sampleRate_));
  float level = gain * desc_.volume;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    float t = static_cast<float>(i) / sampleRate_;
    float tone = NextWave(FrequencyAt(t) / sampleRate_);
    if (desc_.noiseMix > 0) tone += (WhiteNoise() - tone) * desc_.noiseMix;
    out[first + i] += filter_.Process(tone) * EnvelopeAt(t) * level;
  }
}

float SynthVoice::HeldLevel(float t) const {
  if (t < attack_) return t / attack_;
  float s = desc_.envelope.sustain;
  float u = (t - attack_) / decay_;
  // Falls from 1 to the sustain level. With sustain 0.5 and curve 2, halfway through the decay
  // Bend gives 0.75 and the level is 0.625.
  return u < 1 ? 1 - (1 - s) * Bend(u, desc_.envelope.curve) : s;
}

float SynthVoice::EnvelopeAt(float t) const {
  if (t < desc_.duration) return HeldLevel(t);
  float u = (t - desc_.duration) / release_;
  // The release starts from the level reached at the duration, so a note shorter than its attack
  // fades out without a jump.
  return u < 1 ? HeldLevel(desc_.duration) * (1 - Bend(u, desc_.envelope.curve)) : 0;
}

float SynthVoice::FrequencyAt(float t) const {
  float semitones = desc_.slide.semitones * std::min(t / slideTime_, 1.0f);
  if (desc_.vibrato.depth != 0)
    semitones += desc_.vibrato.depth * std::sin(kTwoPi * desc_.vibrato.rate * t);
  return desc_.frequency * std::exp2(semitones / 12);
}

float SynthVoice::NextWave(float dt) {
  auto p = static_cast<float>(phase_);
  float v = 0;
  switch (desc_.waveform) {
    case Waveform::Sine:
      v = std::sin(kTwoPi * p);
      break;
    case Waveform::Triangle:
      v = p < 0.25f ? 4 * p : (p < 0.75f ? 2 - 4 * p : 4 * p - 4);
      break;
    case Waveform::Saw: {
      float q = Wrap(p + 0.5f);  // starts at zero like the others
      v = 2 * q - 1 - PolyBlep(q, dt);
      break;
    }
    case Waveform::Square: {
      float duty = std::clamp(desc_.duty, 0.01f, 0.99f);
      // The wave jumps up at phase 0 and down at the duty point; the second correction shifts the
      // phase so that the downward jump lies at 0.
      v = (p < duty ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 1 - duty), dt);
      v -= 2 * duty - 1;  // an uneven duty cycle would leave a DC offset
      break;
    }
    case Waveform::Noise:
      v = NextNoisePoint(dt);
      break;
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return v;
}

// Random points twice per period, joined by straight lines: low rates rumble, high rates hiss.
float SynthVoice::NextNoisePoint(float dt) {
  if (2 * dt >= 1) return WhiteNoise();
  auto p = static_cast<float>(phase_);
  float half = p < 0.5f ? p * 2 : p * 2 - 1;
  float nextHalf = half + 2 * dt;
  float v = noiseFrom_ + (noiseTo_ - noiseFrom_) * half;
  // The next sample falls in the next half period, so the line's end becomes its start and a new
  // end is drawn.
  if (nextHalf >= 1) {
    noiseFrom_ = noiseTo_;
    noiseTo_ = WhiteNoise();
  }
  return v;
}

float SynthVoice::WhiteNoise() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_) / 2147483648.0f - 1.0f;
}

}  // namespace tl
