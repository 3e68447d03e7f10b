// Opening without a sound card, and asking for file output too late.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WaveCapture.h"
#include "platform/core/LogCapture.h"

namespace tl {
namespace {

// The sound library reads its drivers once per process: this runs in a fresh one.
int OpenSpeakersWithoutAnyDriver() {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  LogCapture log;
  AudioDevice device;
  AudioDeviceSettings settings;
  bool ok = device.Open(settings) && device.Output() == AudioOutput::Silent &&
            log.Count(LogLevel::Warning) == 1 && log.Count(LogLevel::Error) == 0;
  auto emitter = device.CreateEmitter();
  emitter->PlayOneShot(test::SineClip(440, 0.1f));
  ok = ok && emitter->IsPlaying();
  return ok ? 0 : 1;
}

TEST(DeviceFallbackTest, NoSoundCardMeansSilentPlayWithOneWarning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process, not a fork of this one
  setenv(test::kFreshProcessVariable, "1", 1);
  EXPECT_EXIT(std::exit(OpenSpeakersWithoutAnyDriver()), ::testing::ExitedWithCode(0), "");
  unsetenv(test::kFreshProcessVariable);
}

TEST(DeviceFallbackTest, FileOutputAskedTooLateFallsBackToSilent) {
  test::EnsureWaveCapture();
  LogCapture log;
  AudioDevice device;
  AudioDeviceSettings settings;
  settings.output = AudioOutput::File;
  settings.filePath = std::string(TL_BINARY_DIR) + "/another.wav";
  ASSERT_TRUE(device.Open(settings));
  EXPECT_EQ(device.Output(), AudioOutput::Silent);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("another.wav"));
}

}  // namespace
}  // namespace tl
