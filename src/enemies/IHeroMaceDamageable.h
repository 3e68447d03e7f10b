#pragma once
// Something the spinning maces damage.
namespace game {

class IHeroMaceDamageable {
 public:
  virtual ~IHeroMaceDamageable() = default;
  virtual void ApplyHeroMaceDamage(float damage) = 0;
};

}  // namespace game
