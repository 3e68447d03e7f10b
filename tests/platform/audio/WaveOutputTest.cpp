// What the device plays, checked in the WAV file the sound library's file backend writes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "SignalAnalysis.h"
#include "WaveCapture.h"
#include "platform/audio/AudioClipDesc.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/data/LoadReport.h"
#include "platform/audio/MixerGroup.h"

namespace tl {
namespace {

using test::WavFile;

constexpr float kTone = 440;

// Opens the device on the file output for each test. Capture and Finish close the device and
// remove the file once it is read, so a test calls one of them once, after its last use of the
// device.
class WaveOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureWaveCapture();
    ASSERT_TRUE(device_.Open(test::WaveCaptureSettings()));
    // Open also succeeds when it falls back to silent output, which would leave no file to read.
    ASSERT_EQ(device_.Output(), AudioOutput::File);
    emitter_ = device_.CreateEmitter();
  }

  // Plays `clip` once on the emitter, as its own clip, and returns what was written.
  WavFile Capture(std::shared_ptr<const AudioClip> clip) {
    emitter_->SetClip(std::move(clip));
    emitter_->Play();
    return Finish();
  }
  // Waits for `emitter_` alone. After a Stop it has nothing to wait for but the short tail, and
  // goes on to close and read.
  WavFile Finish() {
    test::PlayToEnd(device_, {emitter_.get()});
    return test::CloseAndRead(device_);
  }

  // Summed over all channels. Energy goes with the square of amplitude, so callers take the root
  // of a ratio of two energies to compare loudness.
  static double Energy(const WavFile& wav) {
    double e = 0;
    for (auto& c : wav.channel) e += test::SumOfSquares(c);
    return e;
  }

  AudioDevice device_;
  std::unique_ptr<AudioEmitter> emitter_;
};

struct PitchCase {
  const char* name;
  float sourcePitch;
  float groupPitch;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class WavePitchTest : public WaveOutputTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(WavePitchTest, ToneIsRaisedByTheProductOfSourceAndGroupPitch) {
  const PitchCase& c = GetParam();
  MixerGroup& group = device_.Group("Effects");
  group.SetFloat("Pitch", c.groupPitch);
  emitter_->SetGroup(&group);
  emitter_->SetPitch(c.sourcePitch);
  WavFile wav = Capture(test::SineClip(kTone, 0.3f));
  ASSERT_EQ(wav.sampleRate, 44100);
  // Leaves out 600 samples at each end, where the fades are. A fade is 220 samples long and
  // stretches to about 440 at half pitch, so only the steady tone is measured.
  double hz = test::ZeroCrossingFrequency(test::Audible(wav.channel[0], 0.01f, 600), 44100);
  // For "both" this expects 440 x 1.2 x 1.25 = 660 Hz, and for "slowMotion" 220 Hz.
  EXPECT_NEAR(hz, kTone * c.sourcePitch * c.groupPitch, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WavePitchTest,
                         ::testing::Values(PitchCase{"unchanged", 1, 1},
                                           PitchCase{"source", 1.5f, 1},
                                           PitchCase{"group", 1, 1.5f},
                                           PitchCase{"both", 1.2f, 1.25f},
                                           PitchCase{"slowMotion", 1, 0.5f}),
                         [](const auto& info) { return info.param.name; });

// Loudness relative to the clip played plainly at full volume.
struct LoudnessCase {
  const char* name;
  // Applies the case's volume and starts the clip; the test itself then waits and reads the file.
  std::function<void(AudioDevice&, AudioEmitter&, std::shared_ptr<const AudioClip>)> play;
  double amplitudeRatio;
};
void PrintTo(const LoudnessCase& c, std::ostream* os) { *os << c.name; }

class WaveLoudnessTest : public WaveOutputTest, public ::testing::WithParamInterface<LoudnessCase> {
 protected:
  // The order matters: only one device can be open at a time and every capture goes to the same
  // file, so the reference has to be finished before the base class opens `device_`.
  void SetUp() override {
    test::EnsureWaveCapture();
    ReferenceEnergy();  // captured before the case's own device opens
    WaveOutputTest::SetUp();
  }
  // The static's initialiser makes the capture on the first call, with a device of its own. Later
  // calls return the stored figure and open nothing, so the test body may call this while
  // `device_` is open.
  static double ReferenceEnergy() {
    static double energy = [] {
      AudioDevice device;
      device.Open(test::WaveCaptureSettings());
      auto emitter = device.CreateEmitter();
      emitter->SetClip(Clip());
      emitter->Play();
      test::PlayToEnd(device, {emitter.get()});
      return Energy(test::CloseAndRead(device));
    }();
    return energy;
  }
  // The amplitude of 0.25 leaves headroom: the case that doubles it still peaks at 0.5, so no
  // clipping can spoil the ratio.
  static std::shared_ptr<const AudioClip> Clip() {
    static auto clip = test::SineClip(kTone, 0.25f, 0.25f);
    return clip;
  }
};

TEST_P(WaveLoudnessTest, AmplitudeScalesAsAsked) {
  const LoudnessCase& c = GetParam();
  double reference = ReferenceEnergy();
  ASSERT_TRUE(device_.IsOpen());
  c.play(device_, *emitter_, Clip());
  WavFile wav = Finish();
  ASSERT_GT(reference, 0);
  // Half the amplitude is a quarter of the energy, and the root of 0.25 gives back 0.5. The
  // tolerance is 2% of the expected ratio plus 0.001, so the cases that expect 0 still have a
  // little room.
  EXPECT_NEAR(std::sqrt(Energy(wav) / reference), c.amplitudeRatio, 0.02 * c.amplitudeRatio + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveLoudnessTest,
    ::testing::Values(
        LoudnessCase{"oneShotAtHalf",
                     [](AudioDevice&, AudioEmitter& e, auto clip) { e.PlayOneShot(clip, 0.5f); },
                     0.5},
        LoudnessCase{"sourceAtHalf",
                     [](AudioDevice&, AudioEmitter& e, auto clip) {
                       e.SetVolume(0.5f);
                       e.PlayOneShot(clip, 1);
                     },
                     0.5},
        LoudnessCase{"groupAtHalf",
                     [](AudioDevice& d, AudioEmitter& e, auto clip) {
                       d.Group("Music").SetFloat("Volume", 0.5f);
                       e.SetGroup(&d.Group("Music"));
                       e.PlayOneShot(clip, 1);
                     },
                     0.5},
        LoudnessCase{"masterAtHalf",
                     [](AudioDevice& d, AudioEmitter& e, auto clip) {
                       d.SetMasterVolume(0.5f);
                       e.PlayOneShot(clip, 1);
                     },
                     0.5},
        LoudnessCase{"oneShotAboveFull",
                     [](AudioDevice&, AudioEmitter& e, auto clip) { e.PlayOneShot(clip, 2); }, 2.0},
        LoudnessCase{"masterZero",
                     [](AudioDevice& d, AudioEmitter& e, auto clip) {
                       d.SetMasterVolume(0);
                       e.PlayOneShot(clip, 1);
                     },
                     0.0},
        LoudnessCase{"muted",
                     [](AudioDevice& d, AudioEmitter& e, auto clip) {
                       d.SetMuted(true);
                       e.PlayOneShot(clip, 1);
                     },
                     0.0},
        LoudnessCase{"mutedThenUnmuted",
                     [](AudioDevice& d, AudioEmitter& e, auto clip) {
                       d.SetMuted(true);
                       // Unmuting must bring back the full level, not leave the sound silent or
                       // reduced.
                       d.SetMuted(false);
                       e.PlayOneShot(clip, 1);
                     },
                     1.0}),
    [](const auto& info) { return info.param.name; });

// A synthesised loop whose second note rings on past the loop's end, as a music track's last
// bar does: played round by the device, every seam is as smooth as the notes themselves.
TEST_F(WaveOutputTest, ASynthesisedLoopPlaysRoundWithoutAClick) {
  AudioClipDesc desc;
  desc.name = "loop";
  desc.loop = 0.25f;
  SynthVoiceDesc low, high;
  low.frequency = 300;
  low.duration = 0.15f;
  low.volume = 0.4f;
  low.envelope = {0.02f, 0, 1, 0.05f, 1};
  high.frequency = 470;
  // Held from 0.12 s to 0.32 s, which is 0.07 s past the end of the 0.25 s loop.
  high.start = 0.12f;
  high.duration = 0.2f;  // held over the end of the loop, released in the next round
  high.volume = 0.4f;
  high.envelope = {0.02f, 0, 1, 0.08f, 1};
  desc.voices = {low, high};
  auto clip = AudioClip::Synthesise(desc);
  // The part that rings past the end adds no samples: the clip stays 0.25 x 44100 = 11025 long.
  ASSERT_EQ(clip->Samples().size(), static_cast<size_t>(0.25 * 44100));
  // The largest jump between neighbouring samples is the yardstick for a click: what the device
  // writes is held to the same figure, with a margin of 20%.
  float clipStep = 0;
  const std::vector<float>& s = clip->Samples();
  for (size_t i = 0; i < s.size(); ++i)  // including the step from the last sample to the first
    clipStep = std::max(clipStep, std::abs(s[i] - s[i == 0 ? s.size() - 1 : i - 1]));
  ASSERT_GT(std::abs(s.front()), 0.01f) << "the held note was folded onto the start";

  emitter_->SetClip(clip);
  emitter_->SetLoop(true);
  emitter_->Play();
  using Clock = std::chrono::steady_clock;
  // A loop does not end by itself, so PlayToEnd would sit out its full limit. This runs for 1.2 s
  // instead, about 4.8 rounds of 0.25 s, which leaves room for the three rounds measured below.
  auto last = Clock::now(), until = last + std::chrono::milliseconds(1200);
  while (Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto now = Clock::now();
    // Passes the time that really went by, since the sleep may last longer than asked.
    device_.Update(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  emitter_->Stop();
  WavFile wav = Finish();
  const std::vector<float>& out = wav.channel[0];
  // Skips the silence written before the sound starts, so that rounds can be counted from the
  // clip's first audible sample.
  size_t first = 0;
  while (first < out.size() && std::abs(out[first]) < 1e-4f) ++first;
  const size_t rounds = 3 * s.size();  // well before the stop cut it off
  // Keeps the reads below inside the buffer and fails plainly if the capture came out too short.
  ASSERT_GT(out.size(), first + rounds);
  float wavStep = 0;
  for (size_t i = first + 1; i < first + rounds; ++i)
    wavStep = std::max(wavStep, std::abs(out[i] - out[i - 1]));
  EXPECT_LT(wavStep, 1.2f * clipStep) << "a seam jumps further than the clip ever does";
  // Measures the first half of the third round, 2 x 11025 = 22050 samples after the start. Silence
  // there would pass the step check above without proving anything.
  EXPECT_GT(test::Rms(test::SignalSpan(out, first + 2 * s.size(), s.size() / 2)), 0.05)
      << "still playing in the third round";
}

// The train idles on one looping clip for as long as it stands: round after round it keeps its
// level (no dip at the seam, as a clip that fades out and in again would make) and no seam steps
// further than the clip does within itself.
TEST_F(WaveOutputTest, TheTrainsIdlePlaysRoundLevelAndWithoutAClick) {
  const std::string path = std::string(TL_ASSETS_DIR) + "/Resources/Audio/Train/Idle.json";
  LoadReport report;
  auto clip = AudioClipLoader::Load(path, "Idle", report);
  ASSERT_TRUE(clip);
  const std::vector<float>& s = clip->Samples();
  float clipStep = 0;
  // Counts steps inside the clip only. The step from the last sample back to the first is checked
  // against it on the next line, so a bad seam cannot raise its own limit.
  for (size_t i = 1; i < s.size(); ++i) clipStep = std::max(clipStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LT(std::abs(s.front() - s.back()), 1.2f * clipStep) << "the clip's own seam";

  emitter_->SetClip(clip);
  emitter_->SetLoop(true);
  emitter_->Play();
  using Clock = std::chrono::steady_clock;
  // Half a round more than the two rounds measured below, to cover the delay before sound reaches
  // the file.
  const float seconds = 2.5f * clip->Length();
  auto last = Clock::now(), until = last + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto now = Clock::now();
    device_.Update(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  emitter_->Stop();
  WavFile wav = Finish();
  const std::vector<float>& out = wav.channel[0];
  size_t first = 0;
  while (first < out.size() && std::abs(out[first]) < 1e-4f) ++first;
  // Both the step check and the level windows stop here, ahead of the place where Stop cuts the
  // sound off.
  const size_t rounds = 2 * s.size();
  ASSERT_GT(out.size(), first + rounds);
  float wavStep = 0;
  for (size_t i = first + 1; i < first + rounds; ++i)
    wavStep = std::max(wavStep, std::abs(out[i] - out[i - 1]));
  EXPECT_LT(wavStep, 1.2f * clipStep) << "a seam jumps further than the clip ever does";
  // Loudness in 50 ms windows across two seams, after the first attack.
  const size_t window = static_cast<size_t>(wav.sampleRate / 20);
  std::vector<double> levels;
  // Starts half a round in and takes whole windows only, so neither the start of the sound nor a
  // part-filled window counts as a dip.
  for (size_t at = first + s.size() / 2; at + window < first + rounds; at += window)
    levels.push_back(test::Rms(test::SignalSpan(out, at, window)));
  ASSERT_FALSE(levels.empty());
  double loudest = *std::max_element(levels.begin(), levels.end());
  double quietest = *std::min_element(levels.begin(), levels.end());
  // Half the loudest window's RMS is a drop of about 6 dB; a fade out and in at the seam would
  // fall below that.
  EXPECT_GT(quietest, 0.5 * loudest) << "the rumble dips";
}

TEST_F(WaveOutputTest, SilenceIsWrittenAsExactZeros) {
  device_.SetMasterVolume(0);
  WavFile wav = Capture(test::SineClip(kTone, 0.2f));
  // 4410 frames are 0.1 s. Without this check an empty capture would pass, because the peak of no
  // samples is 0 as well.
  ASSERT_GT(wav.Frames(), 4410u);  // the device ran while the clip played
  EXPECT_EQ(test::Peak(wav.channel[0]), 0.0f);
  EXPECT_EQ(test::Peak(wav.channel[1]), 0.0f);
}

// A 3D source straight ahead, against the same source one metre away.
struct DistanceCase {
  const char* name;
  SpatialSettings spatial;
  float distance;
  double amplitudeRatio;
};
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class WaveDistanceTest : public WaveOutputTest,
                         public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(WaveDistanceTest, LoudnessFallsWithDistance) {
  const DistanceCase& c = GetParam();
  auto clip = test::SineClip(kTone, 0.2f, 0.4f);
  // The reference plays first in the same capture, then the case after a gap.
  auto reference = device_.CreateEmitter();
  // With a minimum distance of 1 and the source 1 m away, the reference plays at full level, so
  // the ratio below is the case's own gain.
  reference->SetSpatial({1, 1, 500, Rolloff::Logarithmic});
  reference->SetPosition({0, 0, 1});
  reference->PlayOneShot(clip);
  test::PlayToEnd(device_, {reference.get()});
  emitter_->SetSpatial(c.spatial);
  emitter_->SetPosition({0, 0, c.distance});
  emitter_->PlayOneShot(clip);
  WavFile wav = Finish();
  // Split at the silent gap between the two.
  const std::vector<float>& left = wav.channel[0];
  // Runs from the start of the reference to the end of the case's sound, so only its beginning is
  // of use for finding the split.
  test::SignalSpan first = test::Audible(left, 0.002f);
  // The reference's start plus the clip's 8820 samples is where the reference ends; 441 more, 10
  // ms, lands in the gap that PlayToEnd's closing wait leaves.
  size_t split = static_cast<size_t>(first.data - left.data()) + clip->Samples().size() + 441;
  double a = test::SumOfSquares(test::SignalSpan(left, 0, split));
  double b = test::SumOfSquares(test::SignalSpan(left, split, left.size() - split));
  // The root turns the energy ratio into an amplitude ratio: a sixteenth of the energy is a
  // quarter of the loudness asked for in "fourMetres".
  EXPECT_NEAR(std::sqrt(b / a), c.amplitudeRatio, 0.02);
}

// Logarithmic gain is minimum / distance, with the distance held between minimum and maximum: 1 /
// 4 = 0.25, 2 / 2 = 1 inside the minimum, and 1 / 2 = 0.5 past a maximum of 2. Half blended mixes
// flat and spatial, 0.5 x 1 + 0.5 x 0.25 = 0.625. Linear falls from 1 m to 8 m, so 4.5 m is
// halfway: 1 - 3.5 / 7 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaveDistanceTest,
    ::testing::Values(DistanceCase{"fourMetres", {1, 1, 500, Rolloff::Logarithmic}, 4, 0.25},
                      DistanceCase{"insideMinimum", {1, 2, 500, Rolloff::Logarithmic}, 1.5f, 1.0},
                      DistanceCase{"pastMaximum", {1, 1, 2, Rolloff::Logarithmic}, 8, 0.5},
                      DistanceCase{"halfBlended", {0.5f, 1, 500, Rolloff::Logarithmic}, 4, 0.625},
                      DistanceCase{"linear", {1, 1, 8, Rolloff::Linear}, 4.5f, 0.5}),
    [](const auto& info) { return info.param.name; });

// Which ear hears more, by listener turn and source place.
struct PanCase {
  const char* name;
  float listenerYaw;
  Vec3 source;
  float blend;
  int louder;  // 0 left, 1 right, -1 neither
};
void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

class WavePanTest : public WaveOutputTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(WavePanTest, SourceIsHeardOnItsSide) {
  const PanCase& c = GetParam();
  device_.SetListener({0, 0, 0}, Quat::Euler(0, c.listenerYaw, 0));
  // The minimum distance of 5 is more than the 3 m to any of the sources, so distance takes
  // nothing off and only direction and blend decide the balance.
  emitter_->SetSpatial({c.blend, 5, 500, Rolloff::Logarithmic});
  emitter_->SetPosition(c.source);
  WavFile wav = Capture(test::SineClip(kTone, 0.2f));
  double left = test::SumOfSquares(wav.channel[0]), right = test::SumOfSquares(wav.channel[1]);
  // Rules out a silent capture, whose ratio would be 0 / 0.
  ASSERT_GT(left + right, 0);
  // These are energy ratios, so the 4.0 asked of a sideways source means at least twice the
  // amplitude in the nearer ear. A far ear of exact zeros divides to infinity and still passes.
  if (c.louder < 0)
    EXPECT_NEAR(left / right, 1.0, 0.01);
  else
    EXPECT_GT(c.louder == 1 ? right / left : left / right, 4.0);
}

// The source stays on the x axis while the listener turns: half a turn moves it from the right ear
// to the left, and a quarter turn to the right puts it straight ahead. With a blend of 0 the place
// has no effect and both ears hear the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavePanTest,
    ::testing::Values(PanCase{"right", 0, {3, 0, 0}, 1, 1}, PanCase{"left", 0, {-3, 0, 0}, 1, 0},
                      PanCase{"rightBehindTurnedListener", 180, {3, 0, 0}, 1, 0},
                      PanCase{"aheadOfListenerTurnedRight", 90, {3, 0, 0}, 1, -1},
                      PanCase{"flat", 0, {3, 0, 0}, 0, -1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tl
