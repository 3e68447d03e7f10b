/*
 * Produces repeatable random numbers, directions and disc points, all drawn through Next, which
 * moves the single 64-bit state on by one step, so adding or reordering draws changes what
 * follows.
 */
#include "platform/render/ParticleRandom.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace tl {

// PCG32 (XSH RR): small state, good spread, the same numbers everywhere.
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;
}  // namespace

void ParticleRandom::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t ParticleRandom::Next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift by 32, undefined for a 32-bit value, into a shift by 0 when the
  // rotation is 0.
  return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float ParticleRandom::Value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

float ParticleRandom::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 ParticleRandom::OnUnitSphere() {
  float z = Range(-1, 1);
  float angle = Range(0, 2 * kPi);
  float ring = std::sqrt(std::max(0.0f, 1 - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vec2 ParticleRandom::InsideUnitCircle() {
  float angle = Range(0, 2 * kPi);
  // The square root spreads points evenly by area: a value of 0.25 gives radius 0.5, and the inner
  // half radius covers a quarter of the disc.
  float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace tl
