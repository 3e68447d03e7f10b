/*
 * Filters a stream one sample at a time, with coefficients fixed in the constructor. Process
 * remembers the last two inputs and outputs, so an object serves a single stream, fed in order.
 */
#include "platform/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tl {

BiquadFilter::BiquadFilter(const FilterDesc& desc, float sampleRate) {
  if (desc.type == FilterType::None) return;
  bypass_ = false;
  // Past about 0.45 of the sample rate the coefficients stop meaning what the cutoff says.
  float cutoff = std::clamp(desc.cutoff, 10.0f, 0.45f * sampleRate);
  float w = 2 * std::numbers::pi_v<float> * cutoff / sampleRate;
  // The floor on q keeps this division finite when q is zero.
  float alpha = std::sin(w) / (2 * std::max(desc.q, 0.05f));
  float cosw = std::cos(w);
  float a0 = 1 + alpha;
  if (desc.type == FilterType::LowPass) {
    b0_ = (1 - cosw) / 2;
    b1_ = 1 - cosw;
  } else {
    b0_ = (1 + cosw) / 2;
    b1_ = -(1 + cosw);
  }
  // Copied before b0_ is divided, since b2_ gets its own division by a0 below.
  b2_ = b0_;
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2 * cosw / a0;
  a2_ = (1 - alpha) / a0;
}

float BiquadFilter::Process(float x) {
  if (bypass_) return x;
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value moves first; the other way round, both would hold the newest sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace tl
