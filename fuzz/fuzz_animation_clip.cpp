// An input as Animations data: the AnimationClip loader must report, never crash or hang.
#include "FuzzAsset.h"
#include "platform/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tl::fuzz::LoadAsset(typeid(tl::AnimationClip), "Animations/Fuzz", data, size);
}
