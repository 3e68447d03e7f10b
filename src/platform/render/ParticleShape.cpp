/*
 * Picks a random start position and direction for one particle. Draw works around the shape's own
 * centre first, then adds the offset, and last blends in a random direction if asked. All
 * randomness comes from the caller's generator, and how many values are taken depends on the shape
 * and on randomDirection.
 */
#include "platform/render/ParticleShape.h"

#include <cmath>

#include "platform/data/TypeInfo.h"
#include "platform/math/MathUtil.h"
#include "platform/render/ParticleRandom.h"

namespace tl {
namespace {

// Uniform in volume: more particles far out than near the centre.
float VolumeRadius(ParticleRandom& random, float radius) {
  // The inner half radius holds an eighth of a ball's volume, and a value of 0.125 gives exactly
  // half the radius.
  return radius * std::cbrt(random.Value());
}

ParticleShape::Start Cone(ParticleRandom& random, float radius, float angle) {
  Vec2 disc = random.InsideUnitCircle();
  // The further out a particle starts, the more it leans outwards, up to the cone's side.
  float spread = std::tan(Clamp(angle, 0.0f, 89.0f) * kDeg2Rad);
  // With an angle of 45 the spread is 1, so a start on the rim leans 45 degrees, one halfway out
  // about 27, and one at the centre flies straight along +Z. The clamp to 89 keeps the tangent
  // finite.
  Vec3 direction = Vec3{disc.x * spread, disc.y * spread, 1}.Normalized();
  return {Vec3{disc.x, disc.y, 0} * radius, direction};
}

}  // namespace

void ParticleShape::Describe(Fields<ParticleShape>& f) {
  f.Field("type", &ParticleShape::type)
      .Field("radius", &ParticleShape::radius)
      .Field("angle", &ParticleShape::angle)
      .Field("boxSize", &ParticleShape::boxSize)
      .Field("randomDirection", &ParticleShape::randomDirection)
      .Field("offset", &ParticleShape::offset);
}

ParticleShape::Start ParticleShape::Draw(ParticleRandom& random) const {
  Start start;
  switch (type) {
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      start.direction = random.OnUnitSphere();
      if (type == EmitterShape::Hemisphere) start.direction.z = std::fabs(start.direction.z);
      start.position = start.direction * VolumeRadius(random, radius);
      break;
    }
    case EmitterShape::Cone:
      start = Cone(random, radius, angle);
      break;
    case EmitterShape::Box:
      // Braces evaluate left to right, so x, y and z take their values in the same order with
      // every compiler.
      start.position = Vec3::Scale(
          boxSize,
          Vec3{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)});
      start.direction = Vec3::Forward();
      break;
  }
  start.position += offset;
  if (randomDirection > 0) {
    Vec3 mixed = Vec3::Lerp(start.direction, random.OnUnitSphere(), randomDirection).Normalized();
    // Opposite directions can cancel out in the blend; the shape's own direction then stays.
    if (mixed != Vec3{}) start.direction = mixed;
  }
  return start;
}

}  // namespace tl
