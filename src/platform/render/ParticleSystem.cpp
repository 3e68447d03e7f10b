/*
 * Runs one emitter from enable to disable. Simulate is the step: it ages, moves, collides and
 * removes the particles already there, then turns the elapsed time into spans of the cycle, whose
 * bursts and rate emission end in Spawn. Particles are kept in simulation space, so planes and
 * gravity are brought into that space, and world values are worked out only when asked for.
 * Enabling registers with the manager and seeds the generator before play can start. The order of
 * the random draws is part of what a seed replays.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/render/ParticleSystemManager.h"

namespace tl {
namespace {

constexpr float kGravity = 9.81f;
// A cycle this short still lets time move on, so a zero duration cannot stall the loop.
constexpr float kMinDuration = 0.01f;
// Rate emission sums fractions; this keeps 60 steps of 10/60 from summing to 9.999.
constexpr double kCarryEpsilon = 1e-4;

// Averages the axes without their signs, so a mirrored axis cannot cancel the others: (2, 2, -5)
// gives 3.
float UniformScale(Vec3 s) { return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3; }

}  // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("unscaledTime", &ParticleSystem::unscaledTime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("collision", &ParticleSystem::collision)
      .Field("look", &ParticleSystem::look);
}

void ParticleSystem::WhenEnabled() {
  ParticleSystemManager& manager = ParticleSystemManager::Of(Engine::Current());
  manager.Register(*this);
  // Seeds only once, so disabling and enabling again carries the sequence on instead of repeating
  // it. A system with a seed of its own takes none from the manager and so does not shift the
  // seeds of others.
  if (!seeded_) {
    random_.Seed(randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : manager.NextSeed());
    seeded_ = true;
  }
  if (playOnEnable) Restart();
}

void ParticleSystem::WhenDisabled() {
  if (ParticleSystemManager* manager = ParticleSystemManager::Find()) manager->Unregister(*this);
  playing_ = false;
  particles_.clear();
}

template <class F>
void ParticleSystem::ForSubtree(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>()) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& s) { s.Restart(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStop how) {
  ForSubtree(withChildren, [how](ParticleSystem& s) {
    s.playing_ = false;
    if (how == ParticleStop::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Restart() {
  // A one-shot system starts over even midway through. Particles from the earlier play stay alive,
  // since only the clock, the owed fraction and the delay are reset.
  if (!IsActiveAndEnabled() || (playing_ && looping)) return;
  playing_ = true;
  time_ = 0;
  rateCarry_ = 0;
  delayLeft_ = startDelay;
}

void ParticleSystem::Emit(int count) {
  if (!IsActiveAndEnabled() || count <= 0) return;
  Spawn(count);
}

void ParticleSystem::AddCollisionPlane(Transform& plane) {
  // Collision is switched on even if the plane is already listed. A second entry would make
  // Collide resolve the same plane twice.
  collision.enabled = true;
  for (const Ref<SceneObject>& known : collision.planes)
    if (known == &plane.GetObject()) return;
  collision.planes.emplace_back(&plane.GetObject());
}

void ParticleSystem::Simulate(float deltaTime) {
  // Most systems wait idle for their next play; the others read the emitter's matrices only
  // where the step needs them.
  if (deltaTime <= 0 || !IsAlive()) return;
  // Aging comes first, so particles emitted in this step stay at their start until the next one.
  Age(deltaTime);
  if (playing_) AdvanceEmission(deltaTime);
}

float ParticleSystem::EmitterScale() const { return UniformScale(GetTransform().LossyScale()); }

void ParticleSystem::Age(float deltaTime) {
  if (particles_.empty()) return;
  Vec3 gravity{0, -kGravity * gravityModifier, 0};
  // Local velocities use the emitter's axes, so world-down gravity is turned into them; otherwise
  // a tilted emitter would pull its particles sideways.
  if (simulationSpace == ParticleSpace::Local && gravityModifier != 0)
    gravity = GetTransform().WorldToLocal().TransformDirection(gravity);
  // The exponential makes the loss independent of step length: two steps of 0.05 s keep the same
  // share of speed as one of 0.1 s.
  float keep = drag > 0 ? std::exp(-drag * deltaTime) : 1.0f;
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity = (p.velocity + gravity * deltaTime) * keep;
    p.position += p.velocity * deltaTime;
    p.rotation += p.angularVelocity * deltaTime;
  }
  if (collision.enabled) Collide(deltaTime);
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Collide(float deltaTime) {
  GatherPlanes();
  if (planes_.empty()) return;
  for (Particle& p : particles_) {
    // The emitter's scale is left out on purpose: world sizes took it in Spawn, and local ones
    // meet planes already converted to local space.
    float radius =
        p.size * EvaluateCurve(sizeOverLifetime, p.NormalizedAge()) * collision.radiusScale;
    for (const CollisionPlane& plane : planes_) plane.Resolve(p, radius, collision, deltaTime);
  }
}

void ParticleSystem::GatherPlanes() {
  // Rebuilt on every colliding step, because the plane objects and the emitter may have moved
  // since the last one.
  planes_.clear();
  bool local = simulationSpace == ParticleSpace::Local;
  auto add = [&](Vec3 point, Vec3 normal) {
    if (local) {
      point = GetTransform().WorldToLocal().TransformPoint(point);
      normal = GetTransform().WorldToLocal().TransformDirection(normal).Normalized();
    }
    // A plane whose normal comes out as zero has no side to push particles to, so it is skipped.
    if (normal != Vec3{}) planes_.push_back({point, normal});
  };
  for (const Ref<SceneObject>& plane : collision.planes)
    if (SceneObject* o = plane.Get()) add(o->GetTransform().Position(), o->GetTransform().Up());
  if (collision.ground) add({0, collision.groundHeight, 0}, Vec3::Up());
}

void ParticleSystem::AdvanceEmission(float deltaTime) {
  if (delayLeft_ > 0) {
    delayLeft_ -= deltaTime;
    if (delayLeft_ > 0) return;
    // The part of the step beyond the delay still emits: with 0.05 s left and a step of 0.08 s,
    // 0.03 s go to the cycle.
    deltaTime = -delayLeft_;
    delayLeft_ = 0;
  }
  float cycle = std::max(duration, kMinDuration);
  float from = time_, to = time_ + deltaTime;
  // A step may cross one or more cycle ends. At time 4.9 of a 5 s loop, a step of 0.3 emits over
  // [4.9, 5) and then [0, 0.2); a one-shot system stops after the first span.
  while (to >= cycle) {
    EmitSpan(from, cycle);
    if (!looping) {
      time_ = cycle;
      playing_ = false;
      return;
    }
    from = 0;
    to -= cycle;
  }
  EmitSpan(from, to);
  time_ = to;
}

// Emission owed over [from, to) of the cycle.
void ParticleSystem::EmitSpan(float from, float to) {
  for (const ParticleBurst& burst : bursts)
    for (int k = 0; k < std::max(burst.cycles, 1); ++k) {
      float at = burst.time + static_cast<float>(k) * burst.interval;
      // The end is excluded, so a burst right on the border of two steps fires once. Time 1,
      // interval 0.5 and 3 cycles fire at 1, 1.5 and 2.
      if (at >= from && at < to) Spawn(burst.count);
    }
  rateCarry_ += static_cast<double>(std::max(emissionRate, 0.0f)) * (to - from);
  // Whole particles are spawned and the rest is carried: 2.5 owed gives 2 now and leaves 0.5. The
  // carry may dip just below zero when the epsilon rounds it up.
  auto owed = static_cast<int>(std::floor(rateCarry_ + kCarryEpsilon));
  rateCarry_ -= owed;
  Spawn(owed);
}

void ParticleSystem::Spawn(int count) {
  // Particles over the limit are dropped, not postponed: with 990 alive of 1000, a burst of 30
  // adds 10.
  count = std::min(count, maxParticles - ParticleCount());
  if (count <= 0) return;
  bool world = simulationSpace == ParticleSpace::World;
  float scale = world ? EmitterScale() : 1;
  for (int i = 0; i < count; ++i) {
    ParticleShape::Start start = shape.Draw(random_);
    Particle& p = particles_.emplace_back();
    p.position = start.position;
    p.velocity = start.direction * startSpeed.Sample(random_);
    p.size = startSize.Sample(random_);
    if (world) {
      const Mat4& toWorld = GetTransform().LocalToWorld();
      p.position = toWorld.TransformPoint(p.position);
      p.velocity = toWorld.TransformDirection(p.velocity);
      p.size *= scale;
    }
    p.lifetime = p.startLifetime = startLifetime.Sample(random_);
    p.rotation = startRotation.Sample(random_);
    p.angularVelocity = rotationSpeed.Sample(random_);
    // A value is drawn even when startColor is empty, so giving a system colours does not shift
    // the draws of later particles.
    p.color = EvaluateColors(startColor, random_.Value());
  }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == ParticleSpace::World) return p.position;
  return GetTransform().LocalToWorld().TransformPoint(p.position);
}

Vec3 ParticleSystem::WorldVelocity(const Particle& p) const {
  if (simulationSpace == ParticleSpace::World) return p.velocity;
  return GetTransform().LocalToWorld().TransformDirection(p.velocity);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float size = p.size * EvaluateCurve(sizeOverLifetime, p.NormalizedAge());
  // World sizes had the scale baked in at spawn, and applying it again would count it twice. Local
  // sizes follow the emitter's present scale.
  return simulationSpace == ParticleSpace::World ? size : size * EmitterScale();
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  return p.color * EvaluateGradient(colorOverLifetime, p.NormalizedAge());
}

}  // namespace tl
