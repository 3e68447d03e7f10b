/*
 * Draws from one Mersenne Twister, built on first use with a clock seed that Seed can replace. The
 * shape helpers take their numbers from the same engine, so an added or dropped draw changes what
 * later calls return.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <cmath>

namespace tl {
namespace {

struct RandomState {
  // Must stay declared before the engine, which is initialised from it.
  uint64_t seed = static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::mt19937_64 engine{seed};
};

RandomState& Generator() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  Generator().seed = seed;
  Generator().engine.seed(seed);
}

uint64_t Random::CurrentSeed() { return Generator().seed; }
std::mt19937_64& Random::Engine() { return Generator().engine; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, so Range(0, 3) draws from 0 to 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Draw in [0, 1] with both ends reachable, then scale.
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // A float holds every integer up to 2^24 exactly, so the top draw gives exactly 1.
  constexpr uint64_t kSteps = (uint64_t{1} << 24);
  std::uniform_int_distribution<uint64_t> d(0, kSteps);
  return static_cast<float>(d(Engine())) / static_cast<float>(kSteps);
}

Vec3 Random::OnUnitSphere() {
  std::normal_distribution<float> n(0.0f, 1.0f);
  for (;;) {
    Vec3 v{n(Engine()), n(Engine()), n(Engine())};
    // A vector near zero has no reliable direction, so it is drawn again.
    if (v.LengthSquared() > 1e-8f) return v / v.Length();
  }
}

Vec3 Random::InsideUnitSphere() {
  return OnUnitSphere() * std::cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
  float angle = Value() * 6.28318530718f;
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which encloses
  // a quarter of the disc.
  float r = std::sqrt(Value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

}  // namespace tl
