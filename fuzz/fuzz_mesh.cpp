// An input as Meshes data: the Mesh loader must report, never crash or hang.
#include "FuzzAsset.h"
#include "platform/render/gl/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tl::fuzz::LoadAsset(typeid(tl::Mesh), "Meshes/Fuzz", data, size);
}
