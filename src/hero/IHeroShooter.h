#pragma once
// What the movement controller asks to fire at its target while the hero faces it; the shooter
// on the hero's root implements it and decides by its own cooldown whether a shot leaves.
namespace game {

class EnemyBase;

class IHeroShooter {
 public:
  virtual ~IHeroShooter() = default;
  virtual void Shoot(EnemyBase& enemy) = 0;
};

}  // namespace game
