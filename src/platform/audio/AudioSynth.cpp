#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SynthVoice.h"
#include "platform/core/Log.h"

namespace tl {
namespace {

// Short bursts of noise or a low thump shorter than a few periods leave the mix off centre.
// Taking the offset out as one slow raised-cosine bump keeps both ends at exactly zero.
void RemoveOffset(std::vector<float>& samples) {
  if (samples.size() < 3) return;
  const double n = static_cast<double>(samples.size() - 1);
  double sum = 0, windowSum = 0;
  auto window = [&](size_t i) { return 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n); };
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += samples[i];
    windowSum += window(i);
  }
  const double offset = sum / windowSum;
  for (size_t i = 0; i < samples.size(); ++i) samples[i] -= static_cast<float>(offset * window(i));
}

// What sounds past the end of a loop plays again from its start, over the first bars: the
// last notes' releases ring on across the seam as they would in a played loop.
void FoldLoop(std::vector<float>& samples, size_t length) {
  if (samples.size() < length) samples.resize(length, 0.0f);
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

void LimitPeak(std::vector<float>& samples, const std::string& name) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  if (peak <= 1) return;
  Log::Warning("audio clip '{}' peaks at {:.2f}: scaled down to full scale", name, peak);
  for (float& s : samples) s /= peak;
}

size_t SamplesOf(float seconds, int sampleRate) {
  return static_cast<size_t>(std::ceil(seconds * static_cast<float>(sampleRate)));
}

}  // namespace

size_t AudioSynth::SampleCount(const AudioClipDesc& desc, int sampleRate) {
  return SamplesOf(desc.loop > 0 ? desc.loop : desc.VoicesEnd(), sampleRate);
}

std::vector<float> AudioSynth::Render(const AudioClipDesc& desc, int sampleRate) {
  auto samplesOf = [sampleRate](float seconds) { return SamplesOf(seconds, sampleRate); };
  std::vector<float> out(samplesOf(desc.VoicesEnd()), 0.0f);
  for (size_t i = 0; i < desc.voices.size(); ++i) {
    const SynthVoiceDesc& voice = desc.voices[i];
    uint32_t seed = desc.seed * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u;
    SynthVoice(voice, sampleRate, seed).AddTo(out, desc.volume);
  }
  if (desc.loop > 0) FoldLoop(out, samplesOf(desc.loop));
  RemoveOffset(out);
  LimitPeak(out, desc.name);
  return out;
}

}  // namespace tl
