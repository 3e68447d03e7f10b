// The interface's sounds as the device writes them: a press is a short soft tick under the
// brighter click that follows on release, and a panel's swish is longer than both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SignalAnalysis.h"
#include "WaveCapture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"

namespace tl {
namespace {

struct Heard {
  double seconds;  // from the first to the last audible sample
  double energy;
};

Heard Play(const char* name) {
  std::string file =
      (std::filesystem::path(TL_ASSETS_DIR) / "Resources" / "Audio" / (std::string(name) + ".json"))
          .string();
  LoadReport report;
  auto clip = AudioClipLoader::Load(file, name, report);
  EXPECT_TRUE(clip) << name;
  if (!clip) return {};
  test::EnsureWaveCapture();
  AudioDevice device;
  EXPECT_TRUE(device.Open(test::WaveCaptureSettings()));
  auto emitter = device.CreateEmitter();
  emitter->SetClip(clip);
  emitter->Play();
  test::PlayToEnd(device, {emitter.get()});
  test::WavFile wav = test::CloseAndRead(device);
  EXPECT_FALSE(wav.channel.empty()) << name;
  if (wav.channel.empty()) return {};
  test::SignalSpan audible = test::Audible(wav.channel[0], 0.01f);
  return {static_cast<double>(audible.size) / wav.sampleRate, test::SumOfSquares(audible)};
}

TEST(InterfaceSoundsTest, APressTicksUnderTheClickAndAPanelSwishesLonger) {
  Heard press = Play("ButtonPress"), click = Play("ButtonClick"), panel = Play("PanelOpen");
  EXPECT_GT(press.seconds, 0.005) << "heard at all";
  EXPECT_LT(press.seconds, 0.08) << "a tick, not a note";
  EXPECT_LT(press.energy, click.energy) << "the release's click stays the louder of the two";
  EXPECT_GT(panel.seconds, 0.15);
  EXPECT_LT(panel.seconds, 0.5) << "over before the panel has finished opening";
  EXPECT_GT(panel.energy, press.energy);
}

}  // namespace
}  // namespace tl
