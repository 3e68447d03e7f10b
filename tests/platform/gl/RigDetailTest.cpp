// Which rigs of a crowd draw in full detail and cast into the shadow map.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/gl/RigDetail.h"

namespace tl::test {
namespace {

struct Rig {
  float distance;
  bool low, shadowMap;
};

struct BudgetCase {
  const char* name;
  int fullDetail, shadowMap;
  bool shadows;
  std::vector<Rig> rigs;  // nearest first, with what each should draw
};

TEST(RigBudgetTest, SpendsFullDetailAndShadowsOnTheNearestWithinTheirDistances) {
  // Every rig here turns low beyond 20 m and stops casting beyond 30 m.
  const BudgetCase cases[] = {
      {"budgets run out", 2, 3, true,
       {{1, false, true}, {2, false, true}, {3, true, true}, {4, true, false}, {5, true, false}}},
      {"distances end them first", 5, 5, true,
       {{10, false, true}, {20, false, true}, {21, true, true}, {30, true, true},
        {31, true, false}}},
      {"no shadows in the view: nothing lays a blob", 1, 1, false,
       {{1, false, true}, {2, true, true}, {40, true, true}}},
      {"no budget at all", 0, 0, true, {{1, true, false}}},
  };
  for (const BudgetCase& c : cases) {
    RigBudget budget(c.fullDetail, c.shadowMap, c.shadows);
    for (const Rig& rig : c.rigs) {
      RigDetail d = budget.Choose(rig.distance, 20, 30);
      EXPECT_EQ(d.low, rig.low) << c.name << ", rig at " << rig.distance;
      EXPECT_EQ(d.shadowMap, rig.shadowMap) << c.name << ", rig at " << rig.distance;
      budget.Drawn(d);
    }
  }
}

}  // namespace
}  // namespace tl::test
