#include "WaveCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <thread>

namespace tl::test {
namespace {

// Sets up captures before any test touches the sound library, whatever the order of tests.
// A process started to try something on a fresh library says so and is left alone.
class WaveCaptureEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv(kFreshProcessVariable)) EnsureWaveCapture();
  }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WaveCaptureEnvironment);

}  // namespace

AudioDeviceSettings WaveCaptureSettings() {
  AudioDeviceSettings s;
  s.output = AudioOutput::File;
  s.filePath = std::string(TL_BINARY_DIR) + "/test_audio-" + std::to_string(getpid()) + ".wav";
  return s;
}

void EnsureWaveCapture() {
  static bool done = false;
  if (done) return;
  done = true;
  AudioDevice device;
  device.Open(WaveCaptureSettings());
  device.Close();
  std::filesystem::remove(WaveCaptureSettings().filePath);
}

void PlayToEnd(AudioDevice& device, std::initializer_list<const AudioEmitter*> emitters) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now(), until = last + std::chrono::seconds(3);
  auto anyPlaying = [&] {
    for (const AudioEmitter* e : emitters)
      if (e->IsPlaying()) return true;
    return false;
  };
  while (anyPlaying() && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto now = Clock::now();
    device.Update(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  // The mixer writes a little ahead of the source's clock: let the tail reach the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

WavFile CloseAndRead(AudioDevice& device) {
  device.Close();
  WavFile wav;
  std::string error;
  std::string path = WaveCaptureSettings().filePath;
  EXPECT_TRUE(WavFile::Read(path, wav, error)) << error;
  std::filesystem::remove(path);
  return wav;
}

std::shared_ptr<const AudioClip> SineClip(float frequency, float seconds, float amplitude) {
  const int rate = AudioClip::kSampleRate;
  auto count = static_cast<size_t>(seconds * rate);
  const auto fade = static_cast<size_t>(0.005 * rate);
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    double edge = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
    samples[i] = static_cast<float>(amplitude * edge *
                                    std::sin(2 * std::numbers::pi * frequency * double(i) / rate));
  }
  return std::make_shared<const AudioClip>("sine", std::move(samples), rate);
}

}  // namespace tl::test
