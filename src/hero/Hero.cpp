/*
 * Keeps the hero's health and announces its changes through events. A skin sets the base, maximum
 * and current health together; damage, healing and percent increases then move the current value
 * between 0 and the maximum. Death is reached only through ApplyDamage().
 */
#include "hero/Hero.h"

#include "game/Game.h"
#include "hero/HeroSkin.h"
#include "hero/HeroSkinManager.h"
#include "presentation/Particles.h"
#include "platform/core/SceneObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CharacterController.h"

namespace game {

void Hero::OnCreate() {
  Instance = this;
  _alive = true;
  _controller = GetObject().GetComponent<tl::CharacterController>();
  HeroSkinManager* skins = GetObject().GetComponent<HeroSkinManager>();
  if (!skins) return;
  _skinChange = skins->OnSkinChange.Subscribe(
      this, [this](HeroSkin* skin) { SkinManager_OnSkinChange(skin); });
  // The skin that is already active is applied by hand, as the subscription covers only changes
  // from here on.
  SkinManager_OnSkinChange(skins->ActiveSkin());
}

void Hero::SkinManager_OnSkinChange(HeroSkin* skin) {
  if (!skin) return;
  // Resetting all three also drops any increase made earlier by AddMaxHealth().
  _skinHP = _maxHP = _currentHP = skin->Health();
  OnHealthChange.Invoke(_currentHP, _maxHP);
}

tl::Vec3 Hero::ClosestAttackPoint(tl::Vec3 point) const {
  return _controller ? _controller->ClosestPoint(point) : Position();
}

tl::Vec3 Hero::Position() const { return GetTransform().Position(); }

void Hero::ApplyDamage(float damage) {
  if (!_alive) return;
  // The clamp gives exactly 0 on excess damage, which the equality test below relies on: 30 health
  // less 50 damage is 0, not -20.
  _currentHP = tl::Clamp(_currentHP - damage, 0.0f, _maxHP);
  OnHealthChange.Invoke(_currentHP, _maxHP);
  OnDamage.Invoke();
  if (_currentHP == 0) Die();
}

// The game learns of the death first, so OnDie's listeners already see the lost level.
void Hero::Die() {
  // Cleared before the calls below, so damage dealt from PlayerDie() or an OnDie listener returns
  // at once.
  _alive = false;
  if (_controller) _controller->SetEnabled(false);
  if (Game* game = Game::Instance.Get()) game->PlayerDie();
  OnDie.Invoke();
}

void Hero::ApplyEnemyBulletDamage(float damage, tl::Vec3 point, tl::Vec3 direction) {
  ApplyDamage(damage);
  // Played even when the damage was ignored, so a bullet still shows its effect on a dead hero.
  PlayHitEffect(HeroDamageType::BulletHit, point, direction);
}

void Hero::ApplyVisualHit(tl::Vec3 point, HeroDamageType type) {
  tl::Vec3 closest = ClosestAttackPoint(point);
  PlayHitEffect(type, closest, (closest - point).Normalized());
}

void Hero::PlayHitEffect(HeroDamageType type, tl::Vec3 point, tl::Vec3 direction) {
  if (Particles* particles = Particles::Instance.Get()) particles->HeroDamage(type, point, direction);
}

void Hero::RegenHP(float value) {
  _currentHP = tl::Clamp(_currentHP + value, 0.0f, _maxHP);
  OnHealthChange.Invoke(_currentHP, _maxHP);
}

void Hero::SetDataFromSaveData(tl::Vec3 position, float hp) {
  GetTransform().SetPosition(position);
  // Sent after the move, because listeners such as the camera read the new position.
  OnTeleport.Invoke();
  _currentHP = hp;
  OnHealthChange.Invoke(hp, _maxHP);
}

void Hero::AddMaxHealth(float percent) {
  // Based on the skin's health and not the grown maximum, so increases add up without compounding:
  // with a base of 100, two calls of 10 percent give 110, then 120.
  float amount = _skinHP * percent / 100;
  _maxHP += amount;
  _currentHP = tl::Clamp(_currentHP + amount, 0.0f, _maxHP);
  OnHealthChange.Invoke(_currentHP, _maxHP);
}

}  // namespace game
