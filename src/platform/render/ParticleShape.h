#pragma once
// Where particles start and which way they fly, in the emitter's own space. Cones and
// hemispheres open along the emitter's forward axis (+Z), so an effect placed looking along a
// hit direction sprays that way.
#include "platform/math/Vec.h"

namespace tl {

template <class T>
class Fields;
class ParticleRandom;

enum class EmitterShape { Sphere, Hemisphere, Cone, Box };

struct ParticleShape {
  EmitterShape type = EmitterShape::Cone;
  float radius = 1;  // sphere, hemisphere, cone base
  float angle = 25;  // cone: degrees between its axis and its side
  Vec3 boxSize{1, 1, 1};
  // 0 flies the way the shape says, 1 any way at all.
  float randomDirection = 0;
  // Moves the shape off the emitter's origin, in the emitter's space.
  Vec3 offset{};
  static void Describe(Fields<ParticleShape>& f);

  struct Start {
    Vec3 position;
    Vec3 direction;  // unit length
  };
  Start Draw(ParticleRandom& random) const;
};

}  // namespace tl
