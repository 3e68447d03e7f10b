#pragma once
// The "meta" section of the automation snapshot: the merge board, its tutorial, the upgrades
// and the between-levels panels that are open. Cell screen points are where the board camera
// shows each cell, for a script to drag between.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

struct MetaSnapshot {
  static void Describe(tl::Fields<MetaSnapshot>& f);
  [[nodiscard]] static tl::Connection Add();
  static std::string Json();

  std::vector<int> boardCells;
  std::vector<tl::Vec2> cellScreenPoints;
  bool boardShown = false;
  int mainCarLevel = 0;
  int skin = 0;
  int spawnCount = 0;
  int soldierPrice = 0;
  int tutorialStep = 0;
  bool tutorialCompleted = false;
  int heroUpgradeLevel = 0;
  int heroUpgradePrice = 0;
  int trainUpgradeLevel = 0;
  int trainUpgradePrice = 0;
  std::vector<std::string> openPanels;
  std::string upgradeResult;
};

}  // namespace game
