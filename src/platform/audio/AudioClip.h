#pragma once
// A sound ready to play: mono float samples, kept in memory so any device can upload it.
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
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  static std::shared_ptr<const AudioClip> Synthesise(const AudioClipDesc& desc);

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  float Length() const { return static_cast<float>(samples_.size()) / sampleRate_; }
  // Distinct for every clip made in this process; devices key their uploads by it.
  uint64_t Id() const { return id_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  uint64_t id_;
};

}  // namespace tl
