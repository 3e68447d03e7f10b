#pragma once
// A sound ready to play: mono float samples, kept in memory so any device can upload it.
// A synthesised clip renders its samples when first asked for them: a silent device that only
// keeps time never does, so headless runs skip the synthesis. Clips live on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

struct AudioClipDesc;

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
  // Synthesised from `desc` on first use.
  AudioClip(const AudioClipDesc& desc, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  static std::shared_ptr<const AudioClip> Synthesise(const AudioClipDesc& desc);

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const;
  size_t SampleCount() const { return sampleCount_; }
  int SampleRate() const { return sampleRate_; }
  float Length() const { return static_cast<float>(sampleCount_) / sampleRate_; }
  // Distinct for every clip made in this process; devices key their uploads by it.
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  size_t sampleCount_;
  mutable std::unique_ptr<const AudioClipDesc> pending_;  // null once rendered
  mutable std::vector<float> samples_;
  int sampleRate_;
  uint64_t id_;
};

}  // namespace tl
