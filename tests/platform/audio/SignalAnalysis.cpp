/*
 * Reduces a run of samples to one figure, such as its frequency, energy or peak, and cuts out the
 * stretch worth measuring. The cut spans point into the caller's vector, so it must outlive them
 * and keep its size. An empty span measures as 0.
 */
#include "SignalAnalysis.h"

#include <algorithm>
#include <cmath>

namespace tl::test {

double ZeroCrossingFrequency(SignalSpan s, int sampleRate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = 1; i < s.size; ++i) {
    float a = s.data[i - 1], b = s.data[i];
    if (a < 0 && b >= 0) {
      // Linear interpolation: a = -0.25 and b = 0.75 put the crossing 0.25 of a sample after i -
      // 1.
      double at = static_cast<double>(i - 1) + a / (a - b);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  // Crossings enclose one period fewer than their count: 3 of them over 200 samples at 44100 Hz
  // give 2 / (200 / 44100) = 441 Hz.
  return (crossings - 1) / ((last - first) / sampleRate);
}

double SumOfSquares(SignalSpan s) {
  double sum = 0;
  for (size_t i = 0; i < s.size; ++i) sum += static_cast<double>(s.data[i]) * s.data[i];
  return sum;
}

double Rms(SignalSpan s) { return s.size ? std::sqrt(SumOfSquares(s) / s.size) : 0; }

double Mean(SignalSpan s) {
  double sum = 0;
  for (size_t i = 0; i < s.size; ++i) sum += s.data[i];
  return s.size ? sum / s.size : 0;
}

float Peak(SignalSpan s) {
  float peak = 0;
  for (size_t i = 0; i < s.size; ++i) peak = std::max(peak, std::abs(s.data[i]));
  return peak;
}

SignalSpan Audible(const std::vector<float>& v, float threshold, size_t trim) {
  size_t first = 0, end = v.size();
  while (first < end && std::abs(v[first]) <= threshold) ++first;
  while (end > first && std::abs(v[end - 1]) <= threshold) --end;
  // Returning here keeps the unsigned subtraction below from wrapping round.
  if (end - first <= 2 * trim) return SignalSpan(v, first, 0);
  return SignalSpan(v, first + trim, end - first - 2 * trim);
}

SignalSpan Window(const std::vector<float>& v, int sampleRate, double from, double to) {
  // Both ends are clamped to the buffer, so a `to` far past the end means up to the last sample.
  auto first = std::min(v.size(), static_cast<size_t>(std::lround(from * sampleRate)));
  auto end = std::min(v.size(), static_cast<size_t>(std::lround(to * sampleRate)));
  return SignalSpan(v, first, end > first ? end - first : 0);
}

}  // namespace tl::test
