#pragma once
#include <cstdint>
#include <random>

#include "platform/math/Vec.h"

namespace tl {

// The game's one random generator; seeded by --seed, from the clock otherwise.
class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  // [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static Vec3 OnUnitSphere();
  static Vec3 InsideUnitSphere();
  static Vec2 InsideUnitCircle();
  static std::mt19937_64& Engine();
};

}  // namespace tl
