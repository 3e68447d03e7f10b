// The collision matrix read from the layer table.
#include <gtest/gtest.h>

#include "platform/data/LoadReport.h"
#include "platform/physics/LayerCollisionMatrix.h"

namespace tl {
namespace {

TEST(LayerCollisionMatrixTest, TheProjectTableKeepsDisplayLayersOutOfPhysics) {
  LayerCollisionMatrix matrix;
  LoadReport report;
  ASSERT_TRUE(matrix.Load(TL_ASSETS_DIR "/Settings/layers.json", report));
  EXPECT_TRUE(report.Ok());
  EXPECT_FALSE(matrix.Collides(8, 0));
  EXPECT_FALSE(matrix.Collides(0, 8));
  EXPECT_FALSE(matrix.Collides(8, 8));
  EXPECT_FALSE(matrix.Collides(5, 9));
  EXPECT_TRUE(matrix.Collides(0, 9));
  EXPECT_TRUE(matrix.Collides(2, 0)) << "Ignore Raycast only leaves queries";
}

TEST(LayerCollisionMatrixTest, NamesPairsFromTheSameFile) {
  LayerCollisionMatrix matrix;
  LoadReport report;
  ASSERT_TRUE(
      matrix.Parse(R"({"layers": {"12": "Ghosts"}, "ignoredCollisions": [["Ghosts", "Default"]]})",
                   "test", report));
  EXPECT_FALSE(matrix.Collides(0, 12));
  EXPECT_TRUE(matrix.Collides(12, 12));
}

TEST(LayerCollisionMatrixTest, ReportsWhatItCannotRead) {
  const std::string deep = R"({"ignoredCollisions": [)" + std::string(100000, '[') +
                           std::string(100000, ']') + "]}";
  const std::string bad[] = {
      "not json",
      R"({"ignoredCollisions": {"UI": "Default"}})",
      R"({"ignoredCollisions": [["Nowhere", "Default"]]})",
      R"({"ignoredCollisions": [["UI"]]})",
      R"({"ignoredCollisions": [["UI", 1e400]]})",
      deep,
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text.substr(0, 60));
    SCOPED_TRACE(text);
    LayerCollisionMatrix matrix;
    LoadReport report;
    EXPECT_FALSE(matrix.Parse(text, "layers.json", report));
    ASSERT_FALSE(report.Ok());
    EXPECT_TRUE(report.Mentions("layers.json"));
    EXPECT_TRUE(matrix.Collides(0, 5)) << "nothing half-applied from a bad entry";
  }
}

}  // namespace
}  // namespace tl
