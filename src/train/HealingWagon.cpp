/*
 * Runs a healing pool with two coroutines that hand over to each other. The hero entering the
 * trigger, or being hit inside it, starts RegenHealth, which moves points from the pool to him
 * until he is full or gone or the pool is empty. An empty pool starts RestoreHealth, which refills
 * it and resumes healing if he is still there. Both loops watch shared members, so clearing
 * _activeHero is enough to end the healing.
 */
#include "train/HealingWagon.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "hero/Hero.h"
#include "pickups/Trigger.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundsManager.h"

namespace game {

void HealingWagon::Describe(tl::Fields<HealingWagon>& f) {
  f.Field("_healingTrigger", &HealingWagon::_healingTrigger)
      .Field("_regenBar", &HealingWagon::_regenBar)
      .Field("_fillImage", &HealingWagon::_fillImage)
      .Field("_timerText", &HealingWagon::_timerText)
      .Field("_maxHealingPoints", &HealingWagon::_maxHealingPoints)
      .Field("_healPointsPerSecond", &HealingWagon::_healPointsPerSecond)
      .Field("_healingRadius", &HealingWagon::_healingRadius)
      .Field("_cooldownTime", &HealingWagon::_cooldownTime);
}

std::string HealingWagon::TimerText(float seconds) {
  // Rounds to the nearest second and pads to two digits: 7.4 gives ":07", while 100 gives ":100".
  return fmt::format(":{:02d}", static_cast<int>(std::lround(seconds)));
}

void HealingWagon::OnCreate() {
  UnlockWagon::OnCreate();
  // The pool below starts as a copy of _currentHealingPoints, which CheckUnlock hands to
  // ApplyUnlock, so the check has to come first.
  CheckUnlock();
  if (Trigger* trigger = _healingTrigger.Get()) {
    _collider = trigger->GetObject().GetComponent<tl::SphereCollider>();
    if (_collider) _collider->SetRadius(_healingRadius);
    _subscriptions += trigger->OnHeroEnter.Subscribe(this, [this](Hero& h) { Trigger_OnHeroEnter(h); });
    _subscriptions += trigger->OnHeroExit.Subscribe(this, [this](Hero& h) { Trigger_OnHeroExit(h); });
  }
  _healingPointsLeft = _currentHealingPoints;
  UpdateFill();
  if (tl::Text* timer = _timerText.Get()) timer->GetObject().SetActive(false);
}

tl::Vec3 HealingWagon::ZoneCentre() const {
  const Trigger* trigger = _healingTrigger.Get();
  return (trigger ? trigger->GetTransform() : GetTransform()).Position();
}

void HealingWagon::CheckUnlock() { ApplyUnlock(_maxHealingPoints, _currentHealingPoints); }

void HealingWagon::Trigger_OnHeroEnter(Hero& hero) {
  _activeHero = &hero;
  // The healing loop ends once the hero is at full health, so a later hit inside the zone has to
  // start it again.
  _heroDamage = hero.OnDamage.Subscribe(this, [this] { StartHealing(); });
  if (!_restoring) StartHealing();
}

void HealingWagon::Trigger_OnHeroExit(Hero& hero) {
  // Dropping the connection keeps hits taken outside the zone from starting the healing.
  _heroDamage = {};
  hero.StopHealing();
  _activeHero = nullptr;
}

void HealingWagon::StartHealing() {
  if (!_regening) _heal = StartRoutine(RegenHealth());
}

void HealingWagon::UpdateFill() {
  // The check on the total avoids a division by zero; the image then keeps its last fill.
  if (tl::Image* fill = _fillImage.Get(); fill && _currentHealingPoints > 0)
    fill->fillAmount = _healingPointsLeft / _currentHealingPoints;
}

tl::Routine HealingWagon::RegenHealth() {
  _regening = true;
  if (Hero* hero = _activeHero.Get()) hero->StartHealing();
  // Zero makes the first step that leaves points in the pool play the sound at once; later ones
  // wait for kSoundEvery to count down.
  float soundDelay = 0;
  while (Hero* hero = _activeHero.Get()) {
    if (hero->CurrentHP() >= hero->MaxHP()) break;
    // With the defaults a step gives 10 * 0.1 = 1 point; the last step gives only what is left, so
    // the pool does not go below zero.
    float a = std::min(_healPointsPerSecond * kHealStep, _healingPointsLeft);
    _healingPointsLeft -= a;
    UpdateFill();
    hero->RegenHP(a);
    if (_healingPointsLeft <= 0) {
      StartRoutine(RestoreHealth());
      break;
    }
    soundDelay -= kHealStep;
    if (soundDelay <= 0) {
      soundDelay = kSoundEvery;
      SoundsManager::PlayHealingEffect();
    }
    co_await tl::WaitSeconds(kHealStep);
  }
  // Covers the ends by full health and by an empty pool; on an exit the trigger handler has
  // already told the hero.
  if (Hero* hero = _activeHero.Get()) hero->StopHealing();
  _regening = false;
}

tl::Routine HealingWagon::RestoreHealth() {
  _restoring = true;
  tl::Text* timer = _timerText.Get();
  if (timer) timer->GetObject().SetActive(true);
  if (tl::CanvasGroup* bar = _regenBar.Get()) bar->alpha = kRefillAlpha;
  while (_healingPointsLeft < _currentHealingPoints) {
    _healingPointsLeft = std::min(_healingPointsLeft + _currentHealingPoints / _cooldownTime,
                                  _currentHealingPoints);
    UpdateFill();
    // With 30 seconds and 100 points the first step brings the pool to 3.33, so the text starts at
    // ":29"; at 50 points it reads ":15".
    if ((timer = _timerText.Get()))
      timer->text = TimerText(_cooldownTime * (1 - _healingPointsLeft / _currentHealingPoints));
    co_await tl::WaitSeconds(1);
  }
  _restoring = false;
  if ((timer = _timerText.Get())) timer->GetObject().SetActive(false);
  if (tl::CanvasGroup* bar = _regenBar.Get()) bar->alpha = 1;
  if (_activeHero) StartHealing();
}

}  // namespace game
