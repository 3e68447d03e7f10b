#pragma once
// The healing car: a zone on the ground beside it heals the hero from a pool, a tenth of a
// second at a time; an empty pool refills over its cooldown, a step each second, with a
// countdown shown above the car.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"
#include "train/UnlockWagon.h"

namespace tl {
class CanvasGroup;
class Image;
class SphereCollider;
class Text;
template <class T>
class Fields;
}  // namespace tl

namespace game {

class Hero;
class Trigger;

class HealingWagon : public UnlockWagon {
 public:
  static constexpr float kHealStep = 0.1f;
  static constexpr float kSoundEvery = 0.5f;
  static constexpr float kRefillAlpha = 0.5f;

  static void Describe(tl::Fields<HealingWagon>& f);

  // The refill countdown as shown: ":" and at least two digits.
  static std::string TimerText(float seconds);

  float HealingPointsLeft() const { return _healingPointsLeft; }
  float CurrentHealingPoints() const { return _currentHealingPoints; }
  bool Regening() const { return _regening; }
  bool Restoring() const { return _restoring; }
  // Where the hero stands to be healed; the car's own place without a zone.
  tl::Vec3 ZoneCentre() const;

  void OnCreate() override;
  void CheckUnlock() override;

 private:
  void Trigger_OnHeroEnter(Hero& hero);
  void Trigger_OnHeroExit(Hero& hero);
  void StartHealing();
  void UpdateFill();
  tl::Routine RegenHealth();
  tl::Routine RestoreHealth();

  tl::Ref<Trigger> _healingTrigger;
  tl::Ref<tl::CanvasGroup> _regenBar;
  tl::Ref<tl::Image> _fillImage;
  tl::Ref<tl::Text> _timerText;
  float _maxHealingPoints = 100;
  float _healPointsPerSecond = 10;
  float _healingRadius = 5;
  float _cooldownTime = 30;
  float _currentHealingPoints = 0;
  tl::Ref<tl::SphereCollider> _collider;
  float _healingPointsLeft = 0;
  tl::Ref<Hero> _activeHero;
  bool _regening = false;
  bool _restoring = false;
  tl::RoutineHandle _heal;
  tl::Connections _subscriptions;
  tl::Connection _heroDamage;
};

}  // namespace game
