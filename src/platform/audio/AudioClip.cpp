#include "platform/audio/AudioClip.h"

#include <atomic>

#include "platform/audio/AudioClipDesc.h"
#include "platform/audio/AudioSynth.h"

namespace tl {
namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      id_(g_nextClipId++) {}

std::shared_ptr<const AudioClip> AudioClip::Synthesise(const AudioClipDesc& desc) {
  return std::make_shared<const AudioClip>(desc.name, AudioSynth::Render(desc, kSampleRate),
                                           kSampleRate);
}

}  // namespace tl
