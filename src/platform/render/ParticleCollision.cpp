#include "platform/render/ParticleCollision.h"

#include <cmath>

#include "platform/data/TypeInfo.h"
#include "platform/render/Particle.h"

namespace tl {
namespace {

// Below this speed into a plane a particle comes to rest on it instead of bouncing, so a shell
// lying on the floor neither jitters nor keeps losing lifetime.
constexpr float kRestSpeed = 0.35f;
// How fast a resting particle slides and spins to a stop, per second.
constexpr float kRestFriction = 6.0f;

}  // namespace

void ParticleCollision::Describe(Fields<ParticleCollision>& f) {
  f.Field("enabled", &ParticleCollision::enabled)
      .Field("planes", &ParticleCollision::planes)
      .Field("ground", &ParticleCollision::ground)
      .Field("groundHeight", &ParticleCollision::groundHeight)
      .Field("bounce", &ParticleCollision::bounce)
      .Field("dampen", &ParticleCollision::dampen)
      .Field("lifetimeLoss", &ParticleCollision::lifetimeLoss)
      .Field("radiusScale", &ParticleCollision::radiusScale);
}

bool CollisionPlane::Resolve(Particle& particle, float radius, const ParticleCollision& settings,
                             float deltaTime) const {
  float depth = Vec3::Dot(particle.position - point, normal) - radius;
  if (depth >= 0) return false;
  particle.position -= normal * depth;
  float into = -Vec3::Dot(particle.velocity, normal);
  if (into <= 0) return false;
  Vec3 along = particle.velocity + normal * into;
  if (into < kRestSpeed) {
    float keep = std::exp(-kRestFriction * deltaTime);
    particle.velocity = along * keep;
    particle.angularVelocity *= keep;
    return false;
  }
  particle.velocity = along * (1 - settings.dampen) + normal * (into * settings.bounce);
  particle.lifetime -= particle.startLifetime * settings.lifetimeLoss;
  return true;
}

}  // namespace tl
