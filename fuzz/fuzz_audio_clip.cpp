// An input as Audio data: the AudioClip loader must report, never crash or hang.
#include "FuzzAsset.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tl::fuzz::LoadAsset(typeid(tl::AudioClip), "Audio/Fuzz", data, size);
}
