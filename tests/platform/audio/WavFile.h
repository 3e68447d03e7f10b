#pragma once
// Reads back the WAV files the sound library's file backend writes.
#include <string>
#include <vector>

namespace tl::test {

struct WavFile {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::vector<float>> channel;  // samples per channel in [-1, 1]

  // PCM 16-bit or 32-bit float, plain or extensible format; false on anything else.
  static bool Read(const std::string& path, WavFile& out, std::string& error);
  size_t Frames() const { return channel.empty() ? 0 : channel[0].size(); }
};

}  // namespace tl::test
