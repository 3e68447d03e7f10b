#pragma once
// One live particle, in its system's simulation space.
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace tl {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;  // shortened by collisions with lifetime loss
  float startLifetime = 1;
  float size = 1;                // at emission; world space systems include the emitter's scale
  float rotation = 0;            // degrees about the view axis
  float angularVelocity = 0;     // degrees per second
  Color color = Color::White();  // at emission

  float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

}  // namespace tl
