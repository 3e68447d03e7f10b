/*
 * Holds a sound either as finished samples or as a description that is rendered on the first
 * request for samples. The sample count is fixed at construction either way, so asking for a
 * clip's length renders nothing.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

#include "platform/audio/AudioClipDesc.h"
#include "platform/audio/AudioSynth.h"

namespace tl {
namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

// sampleCount_ is declared before samples_, so the size is read before the move empties the
// vector.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleCount_(samples.size()),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      id_(g_nextClipId++) {}

AudioClip::AudioClip(const AudioClipDesc& desc, int sampleRate)
    : name_(desc.name),
      sampleCount_(AudioSynth::SampleCount(desc, sampleRate)),
      pending_(std::make_unique<const AudioClipDesc>(desc)),
      sampleRate_(sampleRate),
      id_(g_nextClipId++) {}

AudioClip::~AudioClip() = default;

const std::vector<float>& AudioClip::Samples() const {
  if (pending_) {
    samples_ = AudioSynth::Render(*pending_, sampleRate_);
    // Dropping the description marks the clip as rendered, so later calls return the same vector.
    pending_.reset();
  }
  return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::Synthesise(const AudioClipDesc& desc) {
  return std::make_shared<const AudioClip>(desc, kSampleRate);
}

}  // namespace tl
