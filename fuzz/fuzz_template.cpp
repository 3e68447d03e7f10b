// An input as an object template, loaded (and kept inactive) as the game loads templates.
#include "FuzzProject.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::fuzz::SetUpProject();
  tl::Engine engine;  // templates are cached per engine: a fresh one reads the new input
  tl::fuzz::WriteAsset("Resources/Prefabs/Fuzz.json", data, size);
  tl::LoadReport report;
  tl::Resources::LoadTemplate("Prefabs/Fuzz", report);
  return 0;
}
