#pragma once
// What the autoplayer does for the train, before the railway: heal in the healing wagon's zone
// when hurt, run back before he strays as far as the train's warning distance (or, on an errand
// that has nothing nearer, before the distance at which it wears down), and keep by the train
// while a train-attack wave goes for it, closing in on each attacker out of his shot. Nothing
// without a live train.
#include <optional>

#include "autoplay/ErrandGoal.h"
#include "platform/math/Vec.h"

namespace game {

class Train;

class TrainErrand {
 public:
  float healBelow = 0.45f;   // health share that sends him to the healing zone
  float healedAt = 0.95f;    // ... and that lets him go again
  float strayShare = 0.8f;   // of the warning distance: beyond it he heads back
  float backShare = 0.45f;   // ... until he is this near again
  float guardDistance = 7;   // how near the train he keeps while it is attacked
  float closeInDistance = 8; // how near he goes to an attacker: well inside his aim
  bool trainAttack = false;  // a train-attack wave is on
  bool active = true;

  // `health` is the hero's share of his full health; `farErrand` is the errand he would run
  // otherwise, which may take him beyond the warning distance (but not as far as the wear).
  std::optional<ErrandGoal> Choose(tl::Vec3 hero, float health, bool farErrand = false);

 private:
  std::optional<ErrandGoal> Heal(tl::Vec3 hero, float health);
  std::optional<ErrandGoal> Guard(tl::Vec3 hero, const Train& train) const;

  bool healing_ = false;
  bool returning_ = false;
};

}  // namespace game
