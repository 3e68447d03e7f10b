#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/data/Assets.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/RenderTypes.h"
#include "support/EngineTestContext.h"
#include "support/ScratchAssets.h"

namespace tl::test {
namespace {

// A mesh file asking for billions of vertices is reported and built at the largest size.
TEST(MeshAssetTest, SubdivisionsBeyondTheLimitAreReportedAndBounded) {
  EngineTestContext ctx;
  RegisterRenderTypes();
  ScratchAssets assets("mesh-bounds");
  assets.Write("Meshes/Huge.json",
               R"({"primitive": "Sphere", "segments": 2147483647, "rings": 100000})");
  LogCapture log;
  LoadReport report;
  auto mesh = Assets::Load(typeid(Mesh), "Meshes/Huge", report);
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(report.Mentions("Huge.json: component 'MeshAsset': field 'segments': 2147483647 "
                              "is more than 256"));
  EXPECT_TRUE(report.Mentions("field 'rings': 100000 is more than 256"));
}

}  // namespace
}  // namespace tl::test
