#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/MovePlanner.h"

namespace game {
namespace {

using tl::Vec2;
using tl::Vec3;

// A wall standing on the line x = wallX (when set) is the only obstacle.
struct Case {
  std::string name;
  std::vector<Vec3> enemies;
  std::vector<Vec3> pickups;
  float wallX = 0;
  Vec2 expected;         // the heading wanted
  float tolerance = 45;  // degrees
  bool avoid = false;    // the heading must be more than `tolerance` away from `expected`
};

float DegreesBetween(Vec2 a, Vec2 b) {
  float dot = (a.x * b.x + a.y * b.y) / (a.Length() * b.Length());
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, dot))) * 57.2958f;
}

TEST(MovePlannerTest, RunsFromCrowdsAndWallsAndTowardsSafeDrops) {
  const std::vector<Case> cases = {
      {"flees an enemy close to the east", {{2.5f, 0, 0}}, {}, 0, {-1, 0}},
      {"runs out through the only gap of a ring",
       {{3, 0, 0},
        {2.1f, 0, 2.1f},
        {0, 0, 3},
        {-2.1f, 0, 2.1f},
        {-3, 0, 0},
        {2.1f, 0, -2.1f},
        {-2.1f, 0, -2.1f}},
       {},
       0,
       {0, -1},
       30},
      {"walks to a lone dollar", {}, {{0, 0, -8}}, 0, {0, -1}},
      {"leaves a dollar that an enemy stands by",
       {{-1, 0, -8.5f}},
       {{0, 0, -8}},
       0,
       {0, -1},
       90,
       true},
      {"closes in on an enemy out of shooting reach", {{20, 0, 0}}, {}, 0, {1, 0}},
      {"turns away from a wall just ahead", {}, {}, 1.5f, {-1, 0}, 100},
  };
  for (const Case& c : cases) {
    MovePlanner planner;
    MovePlanner::Situation s;
    s.enemies = c.enemies;
    s.pickups = c.pickups;
    float wallX = c.wallX;
    if (wallX > 0)
      s.clearance = [wallX](Vec3 from, Vec3 d, float max) {
        if (d.x <= 1e-3f) return max;
        return std::fmin(max, (wallX - from.x) / d.x);
      };
    Vec2 heading{1, 0};
    for (int i = 0; i < 3; ++i) heading = planner.Choose(s);  // steady under its own heading
    float off = DegreesBetween(heading, c.expected);
    EXPECT_TRUE(c.avoid ? off > c.tolerance : off <= c.tolerance)
        << c.name << ": ran (" << heading.x << ", " << heading.y << ")";
  }
}

// A station to stand at ten metres north, a loose ring of enemies between: whole, the hero
// goes for it; badly hurt, he keeps clear of the crowd.
TEST(MovePlannerTest, CrossesACrowdToHisErrandOnlyWhileHealthy) {
  const struct {
    float health;
    bool towards;
  } cases[] = {{1.0f, true}, {0.9f, true}, {0.3f, false}};
  for (const auto& c : cases) {
    MovePlanner planner;
    MovePlanner::Situation s;
    s.errand = Vec3{0, 0, 10};
    s.stayAtErrand = true;
    s.health = c.health;
    for (float x : {-6.0f, -3.0f, 3.0f, 6.0f}) s.enemies.push_back({x, 0, 5});
    for (float x : {-4.5f, 0.0f, 4.5f}) s.enemies.push_back({x, 0, 8});
    Vec2 heading;
    for (int i = 0; i < 3; ++i) heading = planner.Choose(s);
    float off = DegreesBetween(heading, {0, 1});
    EXPECT_EQ(off < 45, c.towards) << "health " << c.health << ": ran (" << heading.x << ", "
                                   << heading.y << ")";
  }
}

TEST(MovePlannerTest, KeepsAwayFromTheEdgeOfTheArena) {
  MovePlanner planner;
  MovePlanner::Situation s;
  s.hero = {planner.roamRadius + 4, 0, 0};
  Vec2 heading = planner.Choose(s);
  EXPECT_LT(heading.x, 0) << "ran (" << heading.x << ", " << heading.y << ")";
}

}  // namespace
}  // namespace game
