#pragma once
// The autoplayer's line about one played level: one JSON object, keys in a fixed order.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tl {
template <class T>
class Fields;
}

namespace game {

enum class LevelResult { Lose, Win };
// A won level ends with the train past its finish, or else with the last enemy of the waves.
enum class WinBy { Train, Waves };

struct LevelReport {
  int level = 0;
  LevelResult result = LevelResult::Lose;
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
  // The train at the end: how far it came, where its finish lies, its health.
  float trainDistance = 0;
  float trainFinish = 0;
  float trainHealth = 0;
  std::optional<WinBy> winBy;  // none when the level was lost
  float heroHealth = 0;  // the hero's health left at the end
  // What the next buy costs once the level is over: a hero upgrade, a train upgrade, a soldier.
  int heroUpgradePrice = 0;
  int trainUpgradePrice = 0;
  int soldierPrice = 0;

  bool Won() const { return result == LevelResult::Win; }
  std::string ToJson() const;
  static void Describe(tl::Fields<LevelReport>& fields);
};

}  // namespace game
