// An input as a scene file: every root built, references resolved, hooks run.
#include "FuzzProject.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::fuzz::SetUpProject();
  tl::Engine engine;
  tl::fuzz::WriteAsset("Scenes/Fuzz.json", data, size);
  tl::Scene scene("Scenes/Fuzz", -1, false);
  tl::LoadReport report;
  tl::SceneFile::Load(scene, "Scenes/Fuzz", report);
  return 0;
}
