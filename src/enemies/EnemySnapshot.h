#pragma once
// The "enemies" section of the automation snapshot: every enemy of the scene, living or dying,
// with what QA needs to tell a stalemate from a fight.
#include <string>

#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

class Enemy;

struct EnemySnapshot {
  static void Describe(tl::Fields<EnemySnapshot>& f);
  // The section opens with every game, from the registration on.
  static void AddToGame();
  static EnemySnapshot Of(const Enemy& enemy);
  // The section's JSON text: a list of records in scene order.
  static std::string Json();

  std::string kind;  // the object's name, which is its template's
  tl::Vec3 position;
  float health = 0;
  float maxHealth = 0;
  std::string state;   // idle, walk, climb, attack or dead
  std::string target;  // "Hero", "Train", or empty without one
  float targetDistance = 0;  // to the target's closest attack point; 0 without a target
  bool targetable = false;   // in the registry the hero and the turrets choose from
};

}  // namespace game
