#pragma once
// Measurements on sample buffers, for checking what the synthesiser and the device produce.
#include <cstddef>
#include <vector>

namespace tl::test {

struct SignalSpan {
  const float* data;
  size_t size;
  SignalSpan(const std::vector<float>& v) : data(v.data()), size(v.size()) {}
  SignalSpan(const std::vector<float>& v, size_t first, size_t count)
      : data(v.data() + first), size(count) {}
};

// Mean frequency from rising zero crossings, interpolated between samples; 0 below two.
double ZeroCrossingFrequency(SignalSpan s, int sampleRate);
double Rms(SignalSpan s);
double SumOfSquares(SignalSpan s);
double Mean(SignalSpan s);
float Peak(SignalSpan s);
// From the first to the last sample above `threshold`, less `trim` samples at either end.
SignalSpan Audible(const std::vector<float>& v, float threshold, size_t trim = 0);
// The samples of [from, to) seconds of a buffer.
SignalSpan Window(const std::vector<float>& v, int sampleRate, double from, double to);

}  // namespace tl::test
