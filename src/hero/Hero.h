#pragma once
// The body of the player's soldier: health, damage, healing and death. It sits on the hero's
// root next to the controller, the shooter, the skin manager and the character controller;
// its maximum health comes from the active skin, and a new skin heals it fully.
#include "enemies/IEnemyBulletDamageable.h"
#include "enemies/IEnemyTargetable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tl {
class CharacterController;
}

namespace game {

class HeroSkin;

class Hero : public tl::Behaviour, public IEnemyTargetable, public IEnemyBulletDamageable {
 public:
  static inline tl::Ref<Hero> Instance;

  void OnCreate() override;

  tl::CharacterController* Controller() const { return _controller.Get(); }
  float MaxHP() const { return _maxHP; }
  float CurrentHP() const { return _currentHP; }

  // IEnemyTargetable.
  bool Alive() const override { return _alive; }
  tl::Vec3 ClosestAttackPoint(tl::Vec3 point) const override;
  // Nothing happens to a dead hero; health reaching exactly 0 kills him.
  void ApplyDamage(float damage) override;
  void ApplyVisualHit(tl::Vec3 point, HeroDamageType type) override;
  Type TargetableType() const override { return Type::Hero; }
  tl::Vec3 Position() const override;

  // IEnemyBulletDamageable.
  void ApplyEnemyBulletDamage(float damage, tl::Vec3 point, tl::Vec3 direction) override;

  // Healing, clamped to the maximum; it changes the number even on a dead hero.
  void RegenHP(float value);
  // Continue from a save: placed without moving there; the health is taken as stored.
  void SetDataFromSaveData(tl::Vec3 position, float hp);
  // The health perk's entry: the maximum grows by `percent` of the skin's health, and the
  // current health by the same amount, so a bigger body also feels like a heal.
  void AddMaxHealth(float percent);
  // The healing wagon's signals; the wagon heals through RegenHP.
  void StartHealing() {}
  void StopHealing() {}

  tl::Event<> OnTeleport;
  tl::Event<float, float> OnHealthChange;  // current, max
  tl::Event<> OnDamage;
  tl::Event<> OnDie;

 private:
  void SkinManager_OnSkinChange(HeroSkin* skin);
  void Die();
  // The hit effect seen on the hero, at `point` facing `direction`.
  void PlayHitEffect(HeroDamageType type, tl::Vec3 point, tl::Vec3 direction);

  tl::Ref<tl::CharacterController> _controller;
  float _maxHP = 0;
  float _skinHP = 0;  // the maximum the skin gave, the base of percent increases
  float _currentHP = 0;
  bool _alive = false;
  tl::Connection _skinChange;
};

}  // namespace game
