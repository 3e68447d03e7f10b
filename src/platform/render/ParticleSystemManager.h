#pragma once
// Advances every enabled particle system and trail once a frame, in the animation phase: after
// behaviours, navigation and animators have moved things, so effects on a posed weapon or a
// walking enemy start from where it stands this frame. It also keeps the list of enabled
// sprites, which the renderer reads with the others. It exists headless.
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tl {

class Engine;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;

namespace system_order {
inline constexpr int kEffects = kAnimation + 50;
}  // namespace system_order

class ParticleSystemManager final : public EngineSystem {
 public:
  // The engine's manager, installed on first use.
  static ParticleSystemManager& Of(Engine& engine);
  // The current engine's manager if it has one; never installs.
  static ParticleSystemManager* Find();

  void Animate(float scaledDelta) override;

  // Kept by the components themselves while they are enabled.
  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);
  void Register(TrailRenderer& trail);
  void Unregister(TrailRenderer& trail);
  void Register(SpriteRenderer& sprite);
  void Unregister(SpriteRenderer& sprite);

  // Enabled components in the order they were enabled.
  template <class F>
  void ForEachParticleSystem(F&& visit) const {
    Visit(particleSystems_, visit);
  }
  template <class F>
  void ForEachTrail(F&& visit) const {
    Visit(trails_, visit);
  }
  template <class F>
  void ForEachSprite(F&& visit) const {
    Visit(sprites_, visit);
  }

  // A different seed for each system that has none of its own, derived from the game's seed.
  uint64_t NextSeed();

 private:
  template <class T, class F>
  static void Visit(const std::vector<Ref<T>>& list, F& visit) {
    for (const Ref<T>& r : list)
      if (T* item = r.Get(); item && item->IsActiveAndEnabled()) visit(*item);
  }

  std::vector<Ref<ParticleSystem>> particleSystems_;
  std::vector<Ref<TrailRenderer>> trails_;
  std::vector<Ref<SpriteRenderer>> sprites_;
  uint64_t seeds_ = 0;
};

}  // namespace tl
