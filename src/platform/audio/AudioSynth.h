#pragma once
// Renders a clip description into mono samples in [-1, 1].
#include <vector>

#include "platform/audio/AudioClipDesc.h"

namespace tl {

class AudioSynth {
 public:
  // Voices are summed; a sum that would clip is scaled down to full scale, with a warning.
  static std::vector<float> Render(const AudioClipDesc& desc, int sampleRate);
  // How many samples Render gives, without rendering.
  static size_t SampleCount(const AudioClipDesc& desc, int sampleRate);
};

}  // namespace tl
