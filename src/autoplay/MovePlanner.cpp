#include "autoplay/MovePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/FlatDistance.h"
#include "platform/math/MathUtil.h"

namespace game {
namespace {

constexpr float kEnemyWeight = 5;
constexpr float kCrowdWeight = 1;  // a mild push that goes on beyond the safe ring
constexpr float kBrushWeight = 4;
constexpr float kWallWeight = 8;
constexpr float kFightWeight = 1.5f;
constexpr float kPickupWeight = 1.2f;
constexpr float kErrandWeight = 2.2f;
constexpr float kErrandUnderThreat = 0.7f;
// Standing in the drop point's trigger beats a few enemies about: each moment there builds.
constexpr float kStayWeight = 6.5f;
constexpr float kPressedRadius = 1.8f; // an enemy this near breaks the stand of a hurt hero
// Caution on an errand grows with the square of the missing health: nearly whole, the crowd
// weighs a fifth; half dead, fully.
constexpr float kLeastCaution = 0.2f;
constexpr float kFullCautionMissing = 0.5f;
constexpr float kLeastBrushCaution = 0.5f;  // a blow on the way hurts even a bold hero
constexpr float kCloseRadius = 3;  // enemies this near can wall him in
constexpr int kCloseTolerated = 2;
constexpr float kCloseFull = 3;  // ... and this many more call for full caution
constexpr float kErrandBesideDrop = 0.5f;
constexpr float kCentreWeight = 3;
constexpr float kHeadingWeight = 0.4f;
constexpr float kWallMargin = 1.5f;  // room kept to a wall beyond the scored run
constexpr float kConsidered = 20;    // enemies further away are ignored

// Flat distance from `p` to the segment a-b.
float SegmentDistance(tl::Vec3 a, tl::Vec3 b, tl::Vec3 p) {
  tl::Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

float Square(float x) { return x * x; }

}  // namespace

tl::Vec2 MovePlanner::Choose(const Situation& s) {
  float best = std::numeric_limits<float>::infinity();
  tl::Vec2 chosen = heading_;
  for (int i = 0; i < directions; ++i) {
    float angle = 2 * tl::kPi * static_cast<float>(i) / static_cast<float>(directions);
    tl::Vec3 d{std::sin(angle), 0, std::cos(angle)};
    float cost = Cost(s, d);
    if (cost < best) {
      best = cost;
      chosen = {d.x, d.z};
    }
  }
  if (s.errand && s.stayAtErrand && FlatDistance(s.hero, *s.errand) < arrived &&
      PlaceCost(s, s.hero) <= best) {
    return {};
  }
  heading_ = chosen;
  return chosen;
}

float MovePlanner::Cost(const Situation& s, tl::Vec3 d) const {
  float reach = heroSpeed * lookAhead;
  float wanted = reach + kWallMargin;
  float free = s.clearance ? std::min(s.clearance(s.hero, d, wanted), wanted) : wanted;
  float run = std::max(0.0f, std::min(reach, free - kWallMargin));
  // A run past the place to stand at stops beside it: he would not overshoot the station.
  if (s.errand && s.stayAtErrand) {
    float along = (s.errand->x - s.hero.x) * d.x + (s.errand->z - s.hero.z) * d.z;
    if (along > 0) run = std::min(run, along);
  }
  tl::Vec3 to = s.hero + d * run;
  float cost = kWallWeight * (1 - free / wanted) + PlaceCost(s, to);
  cost -= kHeadingWeight * (d.x * heading_.x + d.z * heading_.y);
  return cost;
}

// What the place a run ends at is worth, walls and heading aside.
float MovePlanner::PlaceCost(const Situation& s, tl::Vec3 to) const {
  float cost = EnemyCost(s, to) + FightCost(s, to) - PickupGain(s, to) - ErrandGain(s, to);
  return cost +
         kCentreWeight *
             Square(std::max(0.0f, FlatDistance(to, s.arenaCentre) - roamRadius) / roamRadius);
}

// The errand pulls by how much closer the run brings it, like a drop but harder; standing at
// an errand to stay at holds him against a crowd closing in. The pull waits while an enemy is close, and
// gives way to a drop within a short detour.
float MovePlanner::ErrandGain(const Situation& s, tl::Vec3 to) const {
  if (!s.errand) return 0;
  float weight = kErrandWeight;
  float caution = Caution(s);
  if (std::any_of(s.enemies.begin(), s.enemies.end(),
                  [&](tl::Vec3 e) { return FlatDistance(s.hero, e) < safeRadius; }))
    weight *= 1 - (1 - kErrandUnderThreat) * caution;
  // A drop beside the way is worth a detour, but not a stand at the station given up.
  if (!s.stayAtErrand && std::any_of(s.pickups.begin(), s.pickups.end(), [&](tl::Vec3 p) {
        return FlatDistance(s.hero, p) < detourRadius;
      }))
    weight *= kErrandBesideDrop;
  float reach = heroSpeed * lookAhead;
  if (s.stayAtErrand && FlatDistance(to, *s.errand) < arrived) {
    bool pressed = caution >= 1 &&
                   std::any_of(s.enemies.begin(), s.enemies.end(),
                   [&](tl::Vec3 e) { return FlatDistance(to, e) < kPressedRadius; });
    return pressed ? weight : kStayWeight;
  }
  return weight * (FlatDistance(s.hero, *s.errand) - FlatDistance(to, *s.errand)) / reach;
}

// Every enemy within the safe ring of the end point adds, and so does one the run brushes.
float MovePlanner::EnemyCost(const Situation& s, tl::Vec3 to) const {
  float caution = Caution(s);
  float brushCaution = std::max(caution, kLeastBrushCaution);
  float cost = 0, crowd = 0;
  int considered = 0;
  for (tl::Vec3 e : s.enemies) {
    if (FlatDistance(s.hero, e) > kConsidered) continue;
    ++considered;
    float away = FlatDistance(to, e);
    cost += caution * kEnemyWeight * Square(std::max(0.0f, safeRadius - away) / safeRadius);
    crowd += std::max(0.0f, 2 * safeRadius - away) / (2 * safeRadius);
    cost += brushCaution * kBrushWeight *
            Square(std::max(0.0f, brushRadius - SegmentDistance(s.hero, to, e)) / brushRadius);
  }
  // A big crowd pushes harder than a small one, but not by its headcount: twenty enemies
  // round the station must not keep him off it for good.
  float headcount = std::sqrt(static_cast<float>(std::max(1, considered)));
  return cost + caution * kCrowdWeight * crowd / headcount;
}

// Without an errand, once a crowd held him fast, or with a crowd about to, he keeps his
// distance whatever his health: there is nothing to win by standing in a crowd.
float MovePlanner::Caution(const Situation& s) const {
  if (!s.errand || s.wary) return 1;
  float hurt = Square((1 - s.health) / kFullCautionMissing);
  // A crowd closing in can wall him in whatever his health: a few bodies at arm's length call
  // for full care.
  auto close = std::count_if(s.enemies.begin(), s.enemies.end(),
                             [&](tl::Vec3 e) { return FlatDistance(s.hero, e) < kCloseRadius; });
  float crowded = static_cast<float>(close - kCloseTolerated) / kCloseFull;
  return std::clamp(std::max(hurt, crowded), kLeastCaution, 1.0f);
}

// Out of reach of every enemy the hero does not shoot: draw him back towards the nearest.
float MovePlanner::FightCost(const Situation& s, tl::Vec3 to) const {
  float nearest = std::numeric_limits<float>::infinity();
  for (tl::Vec3 e : s.enemies) nearest = std::min(nearest, FlatDistance(to, e));
  if (s.enemies.empty()) return 0;
  float reach = attackRange * 0.85f;
  return kFightWeight * std::max(0.0f, nearest - reach) / attackRange;
}

// The nearest drop with no enemy beside it pulls by how much closer the run brings it.
float MovePlanner::PickupGain(const Situation& s, tl::Vec3 to) const {
  float bestGain = 0;
  float nearest = std::numeric_limits<float>::infinity();
  for (tl::Vec3 p : s.pickups) {
    float away = FlatDistance(s.hero, p);
    if (away >= nearest) continue;
    bool guarded = std::any_of(s.enemies.begin(), s.enemies.end(),
                               [&](tl::Vec3 e) { return FlatDistance(p, e) < pickupSafety; });
    if (guarded) continue;
    nearest = away;
    bestGain = (away - FlatDistance(to, p)) / (heroSpeed * lookAhead);
  }
  return kPickupWeight * bestGain;
}

}  // namespace game
