// An input as Animations data: the AnimatorController loader must report, never crash or hang.
#include "FuzzAsset.h"
#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tl::fuzz::LoadAsset(typeid(tl::AnimatorController), "Animations/Fuzz Controller", data, size);
}
