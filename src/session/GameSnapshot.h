#pragma once
// The "game" section of the automation snapshot: the game's state, money, the hero, the open
// panels and the last analytics events, written as one small record.
#include <string>
#include <vector>

#include "game/AnalyticsEvent.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

struct HeroSnapshot {
  static void Describe(tl::Fields<HeroSnapshot>& f);
  tl::Vec3 position;
  float health = 0;
  float maxHealth = 0;
  bool alive = false;
};

struct GameSnapshot {
  static void Describe(tl::Fields<GameSnapshot>& f);
  // The section opens with every game, from the registration on.
  static void AddToGame();
  // The section's JSON text; "hero" is null while there is no hero.
  static std::string Json();

  std::string state;
  int level = 0;
  int moneyCollected = 0;
  int storedMoney = 0;
  std::vector<std::string> openPanels;
  float timeScale = 1;
  std::vector<AnalyticsEvent> lastAnalytics;
};

}  // namespace game
