#pragma once
// Where the autoplayer runs next. It scores a ring of flat directions by where a short run
// would leave the hero: away from enemies and off paths that brush past them, clear of walls
// and props, within shooting reach of the nearest enemy, towards safe drops, not too far from
// the middle of the arena, towards his errand (where the railway needs him), and on his current
// heading when the rest is even. An errand to stay at also weighs standing still. On an errand
// a healthy hero is bold: enemies weigh less the more of his health he has.
#include <functional>
#include <optional>
#include <vector>

#include "platform/math/Vec.h"

namespace game {

class MovePlanner {
 public:
  struct Situation {
    tl::Vec3 hero;
    std::vector<tl::Vec3> enemies;
    std::vector<tl::Vec3> pickups;
    tl::Vec3 arenaCentre;
    std::optional<tl::Vec3> errand;
    bool stayAtErrand = false;
    float health = 1;   // the hero's share of his full health
    bool wary = false;  // full caution whatever his health (a crowd held him fast)
    // Free running distance from `from` along the flat unit `direction`, at most `max`.
    std::function<float(tl::Vec3 from, tl::Vec3 direction, float max)> clearance;
  };

  float heroSpeed = 10;
  float attackRange = 11;    // the hero fires at enemies this near
  float safeRadius = 6;      // enemies nearer than this are run from
  float brushRadius = 2.2f;  // a run passing an enemy nearer than this risks a blow
  float lookAhead = 0.5f;    // seconds of running scored
  float roamRadius = 13;     // further from the centre the hero risks being cornered
  float pickupSafety = 4;    // a drop with an enemy this near waits
  float arrived = 1.6f;       // this near an errand to stay at, the hero is there
  float detourRadius = 8;     // a drop this near is fetched before the errand
  int directions = 24;

  // A flat unit direction (x, z) for the joystick; zero to stand still.
  tl::Vec2 Choose(const Situation& s);
  tl::Vec2 Heading() const { return heading_; }
  // How bad running along the flat unit `direction` is; lower is better.
  float Cost(const Situation& s, tl::Vec3 direction) const;

 private:
  float EnemyCost(const Situation& s, tl::Vec3 to) const;
  float FightCost(const Situation& s, tl::Vec3 to) const;
  float PickupGain(const Situation& s, tl::Vec3 to) const;
  float ErrandGain(const Situation& s, tl::Vec3 to) const;
  float PlaceCost(const Situation& s, tl::Vec3 to) const;
  float Caution(const Situation& s) const;

  tl::Vec2 heading_;
};

}  // namespace game
