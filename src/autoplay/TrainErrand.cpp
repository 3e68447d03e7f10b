#include "autoplay/TrainErrand.h"

#include <algorithm>
#include <limits>

#include "autoplay/FlatDistance.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "platform/core/SceneObject.h"
#include "train/HealingWagon.h"
#include "train/Train.h"
#include "train/Wagon.h"

namespace game {
namespace {

// The nearest healing car of the train that is unlocked, shown and has points in its pool.
const HealingWagon* ReadyHealer(const Train& train, tl::Vec3 hero) {
  const HealingWagon* best = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const tl::Ref<Wagon>& wagon : train.Wagons()) {
    const Wagon* w = wagon.Get();
    if (!w || !w->GetObject().ActiveInHierarchy()) continue;
    const auto* healer = w->GetObject().GetComponentInChildren<HealingWagon>();
    if (!healer || healer->CurrentHealingPoints() <= 0 || healer->HealingPointsLeft() <= 0 ||
        healer->Restoring())
      continue;
    float d = FlatDistance(hero, healer->ZoneCentre());
    if (d < nearest) {
      nearest = d;
      best = healer;
    }
  }
  return best;
}

// The nearest living enemy that goes for the train.
std::optional<tl::Vec3> NearestAttacker(const Train& train, tl::Vec3 hero) {
  std::optional<tl::Vec3> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (EnemyBase* base : EnemyManager::AliveEnemies()) {
    const auto* enemy = dynamic_cast<const Enemy*>(base);
    if (!enemy || enemy->IsDead() || enemy->Target() != &train) continue;
    tl::Vec3 at = enemy->GetTransform().Position();
    float d = FlatDistance(hero, at);
    if (d < nearest) {
      nearest = d;
      best = at;
    }
  }
  return best;
}

}  // namespace

std::optional<ErrandGoal> TrainErrand::Choose(tl::Vec3 hero, float health, bool farErrand) {
  const Train* train = Train::Instance.Get();
  if (!active || !train || !train->Alive() || train->Finished()) {
    healing_ = returning_ = false;
    return std::nullopt;
  }
  if (auto heal = Heal(hero, health)) return heal;
  float away = FlatDistance(hero, train->Position());
  float limit = farErrand ? train->DamagingHeroDistance() : train->PulsingHeroDistance();
  returning_ = away > limit * (returning_ ? backShare : strayShare);
  if (returning_) return ErrandGoal{train->Position(), false};
  if (trainAttack) return Guard(hero, *train);
  return std::nullopt;
}

// By the train, and at each attacker that stands out of his shot: a gunner can hold the train
// under fire from well beyond the guard distance.
std::optional<ErrandGoal> TrainErrand::Guard(tl::Vec3 hero, const Train& train) const {
  std::optional<tl::Vec3> attacker = NearestAttacker(train, hero);
  if (attacker && FlatDistance(hero, *attacker) > closeInDistance)
    return ErrandGoal{*attacker, false};
  if (FlatDistance(hero, train.Position()) > guardDistance)
    return ErrandGoal{train.Position(), false};
  return std::nullopt;
}

// Hurt, he heals until nearly whole or until the pool runs dry.
std::optional<ErrandGoal> TrainErrand::Heal(tl::Vec3 hero, float health) {
  const HealingWagon* healer = ReadyHealer(*Train::Instance, hero);
  healing_ = healer && health < (healing_ ? healedAt : healBelow);
  if (!healing_) return std::nullopt;
  return ErrandGoal{healer->ZoneCentre(), true};
}

}  // namespace game
