// An input as the layer table, read by the project (layer names) and by physics (the matrix).
#include "FuzzProject.h"
#include "platform/core/Engine.h"
#include "platform/data/Project.h"
#include "platform/data/Resources.h"
#include "platform/physics/LayerCollisionMatrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::fuzz::SetUpProject();
  static const uint8_t kBuild[] = R"({"scenes": ["Scenes/Fuzz"]})";
  tl::fuzz::WriteAsset("Settings/build.json", kBuild, sizeof kBuild - 1);
  tl::fuzz::WriteAsset("Settings/layers.json", data, size);
  tl::Engine engine;
  tl::LoadReport report;
  tl::Project::Load(tl::Resources::AssetsDir(), engine, report);
  tl::LayerCollisionMatrix matrix;
  matrix.Parse(tl::fuzz::Text(data, size), "fuzz", report);
  return 0;
}
