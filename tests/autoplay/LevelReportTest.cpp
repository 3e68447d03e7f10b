// The level line that balance.py and the level scripts read: keys in their order, numbers to the
// decimals they always had, the win reason null for a loss.
#include <gtest/gtest.h>

#include "autoplay/LevelReport.h"
#include "autoplay/Register.h"

namespace game {
namespace {

TEST(LevelReportTest, WritesTheLineItsReadersExpect) {
  RegisterAutoplayTypes();
  LevelReport won;
  won.level = 2;
  won.result = LevelResult::Win;
  won.money = 97;
  won.storedMoney = 140;
  won.time = 61.7468;
  won.kills = 31;
  won.railsBuilt = 24;
  won.railsNeeded = 24;
  won.heroLevel = 2;
  won.perks = {{"CrossShot", 2}, {"Say \"hi\"", 1}};
  won.skin = 1;
  won.boardLevels = {-1, 1, -1};
  won.trainDistance = 176.25f;  // exactly between two tenths: printed 176.2, as ever
  won.trainFinish = 170;
  won.trainHealth = 989.96f;
  won.winBy = WinBy::Train;
  won.heroHealth = 88;
  won.heroUpgradePrice = 120;
  won.trainUpgradePrice = 100;
  won.soldierPrice = 40;
  EXPECT_EQ(won.ToJson(),
            R"({"level":2,"result":"win","money":97,"storedMoney":140,"time":61.75,"kills":31,)"
            R"("railsBuilt":24,"railsNeeded":24,"heroLevel":2,"perks":{"CrossShot":2,)"
            R"("Say \"hi\"":1},"skin":1,"heroUpgradeLevel":0,"trainUpgradeLevel":0,)"
            R"("boardLevels":[-1,1,-1],"trainDistance":176.2,"trainFinish":170.0,)"
            R"("trainHealth":990.0,"winBy":"train","heroHealth":88.0,"heroUpgradePrice":120,)"
            R"("trainUpgradePrice":100,"soldierPrice":40})");
  LevelReport lost;
  lost.level = 3;
  EXPECT_EQ(lost.ToJson(),
            R"({"level":3,"result":"lose","money":0,"storedMoney":0,"time":0.0,"kills":0,)"
            R"("railsBuilt":0,"railsNeeded":0,"heroLevel":0,"perks":{},"skin":0,)"
            R"("heroUpgradeLevel":0,"trainUpgradeLevel":0,"boardLevels":[],"trainDistance":0.0,)"
            R"("trainFinish":0.0,"trainHealth":0.0,"winBy":null,"heroHealth":0.0,)"
            R"("heroUpgradePrice":0,"trainUpgradePrice":0,"soldierPrice":0})");
}

}  // namespace
}  // namespace game
