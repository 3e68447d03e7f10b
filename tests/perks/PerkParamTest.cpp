/*
 * Checks the arithmetic and events of a perk parameter built from JSON. A value is multiplied by
 * the sum of global levels and levels gained in play.
 */
#include <gtest/gtest.h>

#include "perks/PerkParamDouble.h"
#include "perks/PerkTestSupport.h"
#include "support/GameTestContext.h"

namespace game::test {
namespace {

class PerkParamTest : public ::testing::Test {
 protected:
  tl::test::GameTestContext ctx;
};

TEST_F(PerkParamTest, NoMaximumMeansNineHundredNinetyNine) {
  EXPECT_EQ(MakeParam("{}").MaxLevel(), 999);
  EXPECT_EQ(MakeParam(R"({"_maxLevel": 3})").MaxLevel(), 3);
}

// (2 global + 1 gained) times 5 is 15.
TEST_F(PerkParamTest, TotalValueSumsGlobalAndInLevelLevelsThenMultiplies) {
  PerkParam p = MakeParam(R"({"_value": 5, "_upgradeLevel": 2})");
  p.AddLevel();
  EXPECT_FLOAT_EQ(p.TotalValue(), 15);
}

TEST_F(PerkParamTest, TheSecondValueGrowsWithInLevelLevelsOnly) {
  auto p = MakeParam<PerkParamDouble>(R"({"_value": 1, "_value2": 0.5, "_upgradeLevel": 4})");
  p.AddLevel();
  // Adds two levels at once, making three gained. The first value counts the four global ones too,
  // (4 + 3) times 1 = 7; the second does not, 3 times 0.5 = 1.5.
  p.AddDoubleLevel();
  EXPECT_EQ(p.CurrentLevel(), 3);
  EXPECT_FLOAT_EQ(p.TotalValue2(), 1.5f);
  EXPECT_FLOAT_EQ(p.TotalValue(), 7);
}

TEST_F(PerkParamTest, EachLevelIsAnnouncedAfterItCounts) {
  PerkParam p;
  std::vector<int> seen;
  tl::Connection c = p.OnLevelAdd.Subscribe([&] { seen.push_back(p.CurrentLevel()); });
  // A double level announces twice, at 1 and at 2, so a listener never misses a step.
  p.AddDoubleLevel();
  p.AddLevel();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(PerkParamTest, ACopyKeepsTheValuesButNotTheListeners) {
  PerkParam original = MakeParam(R"({"_value": 2, "_header": "Damage", "_maxLevel": 4})");
  int calls = 0;
  tl::Connection c = original.OnLevelAdd.Subscribe([&] { ++calls; });
  PerkParam copy = original;
  copy.AddLevel();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(copy.Header(), "Damage");
  EXPECT_EQ(copy.MaxLevel(), 4);
  EXPECT_FLOAT_EQ(copy.TotalValue(), 2);
}

}  // namespace
}  // namespace game::test
