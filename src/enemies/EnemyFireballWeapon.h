#pragma once
// A ranged enemy's thrower: on every attack it shows the fireball in the hand and launches it
// after the wind-up, unless a stagger or death comes first.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/data/Types.h"
#include "platform/tween/Tween.h"

namespace tl {
class SceneObject;
}  // namespace tl

namespace game {

class Enemy;
class EnemyFireball;

class EnemyFireballWeapon : public tl::Behaviour {
 public:
  static constexpr float kModelHidden = 0.5f;  // seconds the hand stays empty after a launch

  static void Describe(tl::Fields<EnemyFireballWeapon>& f);
  void OnCreate() override;

 private:
  void Shoot();
  void SpawnFireball();
  void ShowModel(bool shown);

  tl::Ref<tl::SceneObject> _model;
  tl::TemplateOf<EnemyFireball> _fireball;
  float _animationDelay = 0;
  tl::Ref<Enemy> _enemy;
  tl::Tween _modelShower;
  tl::Connection _attack;
};

}  // namespace game
