#pragma once
// Values that vary per particle or over a particle's (or a trail's) life: random ranges, and
// curves and gradients given as keys in time order over [0, 1].
#include <vector>

#include "platform/math/Color.h"

namespace tl {

template <class T>
class Fields;
class ParticleRandom;

// Drawn uniformly between min and max, both included, for each particle.
struct ParticleRange {
  float min = 0;
  float max = 0;
  static void Describe(Fields<ParticleRange>& f);
  float Sample(ParticleRandom& random) const;
};

struct ParticleCurveKey {
  float time = 0;
  float value = 1;
  static void Describe(Fields<ParticleCurveKey>& f);
};

struct ParticleColorKey {
  float time = 0;
  Color color = Color::White();
  static void Describe(Fields<ParticleColorKey>& f);
};

// Linear between keys; the first and last keys hold before and after them. No keys give
// `whenEmpty`.
float EvaluateCurve(const std::vector<ParticleCurveKey>& keys, float t, float whenEmpty = 1);
// No keys give white.
Color EvaluateGradient(const std::vector<ParticleColorKey>& keys, float t);
// Colours spread evenly over [0, 1]; none give white.
Color EvaluateColors(const std::vector<Color>& colors, float t);

}  // namespace tl
