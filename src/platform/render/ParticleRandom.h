#pragma once
// Each particle system draws from a generator of its own, seeded once: effects never shift the
// game's random stream, and a seed replays an effect exactly on every platform.
#include <cstdint>

#include "platform/math/Vec.h"

namespace tl {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t Next();
  float Value();  // [0, 1]
  float Range(float minInclusive, float maxInclusive);
  Vec3 OnUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  uint64_t state_ = 0;
};

}  // namespace tl
