// An input as Materials data: the Material loader must report, never crash or hang.
#include "FuzzAsset.h"
#include "platform/render/gl/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tl::fuzz::LoadAsset(typeid(tl::Material), "Materials/Fuzz", data, size);
}
