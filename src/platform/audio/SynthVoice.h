#pragma once
// One voice of a synthesised clip while it renders: oscillator phase, noise state, filter.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClipDesc.h"
#include "platform/audio/BiquadFilter.h"

namespace tl {

class SynthVoice {
 public:
  SynthVoice(const SynthVoiceDesc& desc, int sampleRate, uint32_t seed);
  // Adds the voice, times `gain`, into `out` from its start time on.
  void AddTo(std::vector<float>& out, float gain);

 private:
  float EnvelopeAt(float t) const;
  float HeldLevel(float t) const;
  float FrequencyAt(float t) const;
  float NextWave(float phaseStep);
  float NextNoisePoint(float phaseStep);
  float WhiteNoise();

  SynthVoiceDesc desc_;
  float sampleRate_;
  float attack_, decay_, release_;
  float slideTime_;
  double phase_ = 0;
  uint32_t rng_;
  float noiseFrom_ = 0, noiseTo_ = 0;
  BiquadFilter filter_;
};

}  // namespace tl
