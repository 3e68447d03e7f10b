#pragma once
// The autoplayer's line about one played level: one JSON object, keys in a fixed order.
#include <string>
#include <utility>
#include <vector>

namespace game {

struct LevelReport {
  int level = 0;
  bool won = false;
  int money = 0;        // collected in the level, the win bonus included
  int storedMoney = 0;  // banked in the preference store
  double time = 0;      // game seconds from the first joystick press to the end
  int kills = 0;
  int railsBuilt = 0;   // rail parts delivered in the level
  int railsNeeded = 0;  // parts of the level's gaps
  int heroLevel = 0;
  std::vector<std::pair<std::string, int>> perks;  // perk class name -> picks, in pick order
  int skin = 0;               // the stored hero skin
  int heroUpgradeLevel = 0;   // hero upgrades bought
  int trainUpgradeLevel = 0;  // train upgrades bought
  std::vector<int> boardLevels;  // the merge board's cells, -1 empty

  std::string ToJson() const;
};

}  // namespace game
