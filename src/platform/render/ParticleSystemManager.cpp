/*
 * Keeps the lists of enabled particle systems, trails and sprites and steps the first two each
 * frame. Components add and remove themselves; Animate clears out dead references, then advances
 * the particle systems before the trails. Sprites are only listed here, since they have nothing to
 * advance.
 */
#include "platform/render/ParticleSystemManager.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace tl {
namespace {

template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
  // A second entry would make the same component advance twice in a frame.
  for (const Ref<T>& r : list)
    if (r == &item) return;
  list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
  // Dead references go along with the item, and the rest keep their order.
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r == &item; });
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// SplitMix64: neighbouring inputs give unrelated seeds.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

ParticleSystemManager& ParticleSystemManager::Of(Engine& engine) {
  return engine.SystemOf<ParticleSystemManager>(system_order::kEffects);
}

ParticleSystemManager* ParticleSystemManager::Find() {
  return Engine::CurrentSystem<ParticleSystemManager>();
}

void ParticleSystemManager::Register(ParticleSystem& system) { Add(particleSystems_, system); }
void ParticleSystemManager::Unregister(ParticleSystem& system) { Remove(particleSystems_, system); }
void ParticleSystemManager::Register(TrailRenderer& trail) { Add(trails_, trail); }
void ParticleSystemManager::Unregister(TrailRenderer& trail) { Remove(trails_, trail); }
void ParticleSystemManager::Register(SpriteRenderer& sprite) { Add(sprites_, sprite); }
void ParticleSystemManager::Unregister(SpriteRenderer& sprite) { Remove(sprites_, sprite); }

void ParticleSystemManager::Animate(float scaledDelta) {
  const TimeState& clock = Engine::Current().Clock();
  // Real time is capped like this so that a long stall does not reach unscaled effects as one huge
  // step.
  float realDelta = std::min(clock.realDelta, clock.maximumDelta);
  Prune(particleSystems_);
  Prune(trails_);
  Prune(sprites_);
  ForEachParticleSystem(
      [&](ParticleSystem& s) { s.Simulate(s.unscaledTime ? realDelta : scaledDelta); });
  ForEachTrail([&](TrailRenderer& t) { t.Advance(t.unscaledTime ? realDelta : scaledDelta); });
}

// The counter rises before use, so each call mixes a new input. The seeds therefore depend on the
// order in which systems ask for them.
uint64_t ParticleSystemManager::NextSeed() { return Mix(Random::CurrentSeed() + ++seeds_); }

}  // namespace tl
