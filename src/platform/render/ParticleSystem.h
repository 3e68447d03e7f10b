#pragma once
// A particle emitter: plays for `duration` seconds (or loops), emitting at a rate and in bursts
// from its shape, and simulates its particles under gravity and drag, bouncing off collision
// planes, with colour and size over their life. It runs headless; the renderer draws it when
// there is a window. The particle system manager advances every enabled one once a frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ParticleCollision.h"
#include "platform/render/ParticleCurves.h"
#include "platform/render/ParticleLook.h"
#include "platform/render/ParticleRandom.h"
#include "platform/render/ParticleShape.h"

namespace tl {

template <class T>
class Fields;
class Transform;

// Local particles move with their emitter; world ones stay where they were emitted.
enum class ParticleSpace { Local, World };
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  static void Describe(Fields<ParticleSystem>& f);

  // Starts (or, for a one-shot system, restarts) playing. A looping system that plays keeps on.
  // Child systems follow unless `withChildren` is false.
  void Play(bool withChildren = true);
  // Stops emitting; the particles live out their lives unless cleared too.
  void Stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits now, whether playing or not; ignored while not active and enabled.
  void Emit(int count);
  void AddCollisionPlane(Transform& plane);

  // Within its duration (or looping) and not stopped; true during the start delay too.
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float PlaybackTime() const { return time_; }

  // One step of `deltaTime` seconds: moves the particles, then emits.
  void Simulate(float deltaTime);

  // Where a particle is drawn: world values with the emitter's placement and scale applied.
  Vec3 WorldPosition(const Particle& p) const;
  Vec3 WorldVelocity(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  void WhenEnabled() override;
  void WhenDisabled() override;

  float duration = 5;
  bool looping = true;
  bool playOnEnable = true;
  float startDelay = 0;
  ParticleRange startLifetime{5, 5};
  ParticleRange startSpeed{5, 5};
  ParticleRange startSize{1, 1};
  ParticleRange startRotation{0, 0};  // degrees
  ParticleRange rotationSpeed{0, 0};  // degrees per second
  // Each particle takes a random point along these colours; none is white.
  std::vector<Color> startColor;
  // Share of the standard 9.81 m/s² pulling particles down.
  float gravityModifier = 0;
  // Speed lost per second, as a rate: 2 leaves about an eighth after a second.
  float drag = 0;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  // Runs on while the game is paused (interface effects).
  bool unscaledTime = false;
  int maxParticles = 1000;
  // 0 takes a seed from the manager, which derives it from the game's seed.
  int randomSeed = 0;

  float emissionRate = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;

  std::vector<ParticleColorKey> colorOverLifetime;
  std::vector<ParticleCurveKey> sizeOverLifetime;
  ParticleCollision collision;
  ParticleLook look;

 private:
  float EmitterScale() const;
  void Restart();
  void Age(float deltaTime);
  void Collide(float deltaTime);
  void GatherPlanes();
  void AdvanceEmission(float deltaTime);
  void EmitSpan(float from, float to);
  void Spawn(int count);
  template <class F>
  void ForSubtree(bool withChildren, F&& f);

  std::vector<Particle> particles_;
  std::vector<CollisionPlane> planes_;  // in simulation space, gathered each step
  ParticleRandom random_;
  bool seeded_ = false;
  bool playing_ = false;
  float delayLeft_ = 0;
  float time_ = 0;
  double rateCarry_ = 0;  // fractional particles owed by the emission rate
};

}  // namespace tl
