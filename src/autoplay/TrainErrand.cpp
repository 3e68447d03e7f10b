#include "autoplay/TrainErrand.h"

#include <algorithm>
#include <limits>

#include "autoplay/FlatDistance.h"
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
  if (trainAttack && away > guardDistance) return ErrandGoal{train->Position(), false};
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
