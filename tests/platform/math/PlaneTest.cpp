/*
 * Checks where a ray meets a plane, and that parallel or receding rays give no distance.
 */
#include "platform/math/Plane.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(PlaneTest, ARayMeetsTheFloorWhereItCrossesItsHeight) {
  Plane floor(Vec3::Up(), {0, 2, 0});
  std::optional<float> enter = floor.Raycast({1, 6, 0}, Vec3{0, -1, 1}.Normalized());
  ASSERT_TRUE(enter);
  // From height 6 the ray falls 4 to reach height 2, and at this slope it travels 4 along z as
  // well.
  Vec3 hit = Vec3{1, 6, 0} + Vec3{0, -1, 1}.Normalized() * *enter;
  EXPECT_NEAR(hit.y, 2, 1e-4f);
  EXPECT_NEAR(hit.z, 4, 1e-4f);
}

TEST(PlaneTest, RaysAlongOrAwayFromThePlaneMissIt) {
  Plane floor(Vec3::Up(), {0, 2, 0});
  EXPECT_FALSE(floor.Raycast({0, 6, 0}, Vec3::Forward())) << "parallel";
  EXPECT_FALSE(floor.Raycast({0, 6, 0}, Vec3::Up())) << "pointing away";
  EXPECT_TRUE(floor.Raycast({0, -1, 0}, Vec3::Up())) << "from below, towards it";
}

}  // namespace
}  // namespace tl
