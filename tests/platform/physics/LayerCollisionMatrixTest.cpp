// The collision matrix read from the layer table.
#include <gtest/gtest.h>

#include "platform/data/LoadReport.h"
#include "platform/physics/LayerCollisionMatrix.h"

namespace tl {
namespace {

// Reads the project's own table, so a change to that file can break this test with the code
// untouched.
TEST(LayerCollisionMatrixTest, TheProjectTableKeepsDisplayLayersOutOfPhysics) {
  LayerCollisionMatrix matrix;
  LoadReport report;
  ASSERT_TRUE(matrix.Load(TL_ASSETS_DIR "/Settings/layers.json", report));
  EXPECT_TRUE(report.Ok());
  EXPECT_FALSE(matrix.Collides(8, 0));
  EXPECT_FALSE(matrix.Collides(0, 8));
  EXPECT_FALSE(matrix.Collides(8, 8));
  // Layer 9 is kept apart from 5 but not from 0, so it is single pairs that are cleared here, not
  // the whole layer.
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
  // The text lists Ghosts first and the lookup has layer 0 first: one listed pair counts both
  // ways. "Default" resolves although this text does not define it.
  EXPECT_FALSE(matrix.Collides(0, 12));
  EXPECT_TRUE(matrix.Collides(12, 12));
}

TEST(LayerCollisionMatrixTest, ReportsWhatItCannotRead) {
  // 100,000 nested lists: the depth limit has to stop the parser before the nesting can exhaust
  // the stack.
  const std::string deep = R"({"layers": {}, "ignoredCollisions": [)" +
                           std::string(100000, '[') + std::string(100000, ']') + "]}";
  struct Case {
    std::string text;
    const char* field;
    const char* message;  // its start
  };
  // Problems with a single entry name its path, such as layers.40. Those that stop the reading of
  // the text as a whole leave the field empty.
  const Case cases[] = {
      {"not json", "", "syntax error"},
      {R"({"ignoredCollisions": []})", "layers", "missing"},
      {R"({"layers": {"40": "Far"}})", "layers.40", "expected a layer number 0-31"},
      {R"({"layers": {"7": 7}})", "layers.7", "expected a string"},
      {R"({"layers": {}, "ignoredCollisions": {"UI": "Default"}})", "ignoredCollisions",
       "expected a list of pairs"},
      {R"({"layers": {}, "ignoredCollisions": [["Nowhere", "Default"]]})", "ignoredCollisions[0]",
       "expected a pair of known layer names"},
      {R"({"layers": {}, "ignoredCollisions": [["UI"]]})", "ignoredCollisions[0]",
       "expected a pair [a, b]"},
      {R"({"layers": {}, "ignoredCollisions": [["UI", 1e400]]})", "", "number overflow"},
      {R"({"layers": {}, "ignoredCollision": []})", "ignoredCollision", "unknown field"},
      {deep, "", "nested deeper than 128"},
  };
  for (const Case& c : cases) {
    // Cut short, or a failure in the deep case would print some 200,000 brackets.
    SCOPED_TRACE(c.text.substr(0, 80));
    LayerCollisionMatrix matrix;
    LoadReport report;
    EXPECT_FALSE(matrix.Parse(c.text, "layers.json", report));
    ASSERT_EQ(report.Problems().size(), 1u);
    const LoadProblem& p = report.Problems()[0];
    EXPECT_EQ(p.file, "layers.json");
    EXPECT_EQ(p.field, c.field);
    // rfind from position 0 can match only at the start, so this is a prefix test and the rest of
    // the message may vary.
    EXPECT_EQ(p.message.rfind(c.message, 0), 0u) << p.message;
    EXPECT_TRUE(matrix.Collides(0, 5)) << "nothing half-applied from a bad entry";
  }
}

TEST(LayerCollisionMatrixTest, AppliesTheGoodPairsBesideABadOne) {
  LayerCollisionMatrix matrix;
  LoadReport report;
  // One bad pair makes the result false, yet the pair after it is still applied. A caller can't
  // take false to mean that the matrix is unchanged.
  EXPECT_FALSE(matrix.Parse(R"({"layers": {"12": "Ghosts"},
      "ignoredCollisions": [["Nowhere", "Default"], ["Ghosts", "*"]]})", "layers.json", report));
  EXPECT_EQ(report.Problems().size(), 1u);
  // The star stands in for a layer name and covers layer 0 here.
  EXPECT_FALSE(matrix.Collides(12, 0));
  EXPECT_TRUE(matrix.Collides(0, 0));
}

}  // namespace
}  // namespace tl
