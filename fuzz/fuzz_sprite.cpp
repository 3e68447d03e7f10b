// An input as Sprites data: the Sprite loader must report, never crash or hang.
#include "FuzzAsset.h"
#include "platform/ui/gl/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tl::fuzz::LoadAsset(typeid(tl::Sprite), "Sprites/Fuzz", data, size);
}
