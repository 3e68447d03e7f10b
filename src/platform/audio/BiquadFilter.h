#pragma once
// A second-order low- or high-pass filter (the usual cookbook coefficients).
#include "platform/audio/AudioClipDesc.h"

namespace tl {

class BiquadFilter {
 public:
  BiquadFilter(const FilterDesc& desc, float sampleRate);
  float Process(float x);

 private:
  bool bypass_ = true;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace tl
