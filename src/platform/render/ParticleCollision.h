#pragma once
// Planes that particles bounce off: scene objects (each plane passes through its object and
// faces the object's up axis) and, optionally, a level ground at a world height.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {

template <class T>
class Fields;
class SceneObject;
struct Particle;

struct ParticleCollision {
  bool enabled = false;
  std::vector<Ref<SceneObject>> planes;
  bool ground = false;
  float groundHeight = 0;
  // Share of the speed into the plane that comes back out.
  float bounce = 0.5f;
  // Share of the speed along the plane lost at each bounce.
  float dampen = 0.2f;
  // Share of its start lifetime a particle loses at each bounce.
  float lifetimeLoss = 0;
  // A particle touches a plane this far from its centre, as a share of its size.
  float radiusScale = 0.5f;
  static void Describe(Fields<ParticleCollision>& f);
};

struct CollisionPlane {
  Vec3 point;
  Vec3 normal;  // unit length, towards the side particles stay on

  // Keeps the particle on the plane's side; true when it bounced.
  bool Resolve(Particle& particle, float radius, const ParticleCollision& settings,
               float deltaTime) const;
};

}  // namespace tl
