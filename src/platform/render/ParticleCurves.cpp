/*
 * Draws random range values and evaluates keyed curves, keyed gradients and evenly spaced colour
 * lists. Curves and gradients share one search over the keys, which takes the first key not before
 * t and blends from its predecessor. It relies on keys sorted by time and does not sort them.
 */
#include "platform/render/ParticleCurves.h"

#include "platform/data/TypeInfo.h"
#include "platform/math/MathUtil.h"
#include "platform/render/ParticleRandom.h"

namespace tl {
namespace {

float Blend(float a, float b, float t) { return LerpUnclamped(a, b, t); }
Color Blend(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

template <class Key, class Value>
Value Evaluate(const std::vector<Key>& keys, float t, Value Key::*value, Value whenEmpty) {
  if (keys.empty()) return whenEmpty;
  if (t <= keys.front().time) return keys.front().*value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Two keys at one time make a step: at that time the earlier value holds, and just after it
    // blending starts from the later one.
    if (t > b.time) continue;
    float span = b.time - a.time;
    // Keys 1 at 0.2 and 3 at 0.6 give 1.5 at t = 0.3, a quarter of the way.
    return span > 0 ? Blend(a.*value, b.*value, (t - a.time) / span) : b.*value;
  }
  return keys.back().*value;
}

}  // namespace

void ParticleRange::Describe(Fields<ParticleRange>& f) {
  f.Field("min", &ParticleRange::min).Field("max", &ParticleRange::max);
}

float ParticleRange::Sample(ParticleRandom& random) const { return random.Range(min, max); }

void ParticleCurveKey::Describe(Fields<ParticleCurveKey>& f) {
  f.Field("time", &ParticleCurveKey::time).Field("value", &ParticleCurveKey::value);
}

void ParticleColorKey::Describe(Fields<ParticleColorKey>& f) {
  f.Field("time", &ParticleColorKey::time).Field("color", &ParticleColorKey::color);
}

float EvaluateCurve(const std::vector<ParticleCurveKey>& keys, float t, float whenEmpty) {
  return Evaluate(keys, t, &ParticleCurveKey::value, whenEmpty);
}

Color EvaluateGradient(const std::vector<ParticleColorKey>& keys, float t) {
  return Evaluate(keys, t, &ParticleColorKey::color, Color::White());
}

Color EvaluateColors(const std::vector<Color>& colors, float t) {
  if (colors.empty()) return Color::White();
  if (colors.size() == 1) return colors.front();
  float at = Clamp01(t) * static_cast<float>(colors.size() - 1);
  auto index = static_cast<size_t>(at);
  // At t = 1 the index is already the last colour, with no next one to blend towards. Three
  // colours at 0.75 give 1.5, halfway between the second and third.
  if (index + 1 >= colors.size()) return colors.back();
  return Color::Lerp(colors[index], colors[index + 1], at - static_cast<float>(index));
}

}  // namespace tl
