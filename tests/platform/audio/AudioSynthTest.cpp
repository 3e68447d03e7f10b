// The synthesiser, checked on the samples it renders (no device).
#include <gtest/gtest.h>

#include <cmath>

#include "SignalAnalysis.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/LogCapture.h"

namespace tl {
namespace {

// Samples per second; the windows below are given in seconds and converted with it.
constexpr int kRate = 44100;

AudioClipDesc OneVoice(SynthVoiceDesc voice) {
  AudioClipDesc desc;
  // The clipping test looks for this name in the logged warning.
  desc.name = "test";
  desc.voices.push_back(voice);
  return desc;
}

// Peak level over a few periods around `t`: the envelope at that moment.
float LevelAt(const std::vector<float>& s, double t) {
  // The window of 4 ms holds eight periods of the 2000 Hz tone used with it, enough to catch a
  // crest yet short against the envelope stages.
  return test::Peak(test::Window(s, kRate, t - 0.002, t + 0.002));
}

// An average over 20 ms, so for a gliding pitch it is only close to the value at `t`; the callers
// allow a few hertz.
double FrequencyAt(const std::vector<float>& s, double t) {
  return test::ZeroCrossingFrequency(test::Window(s, kRate, t - 0.01, t + 0.01), kRate);
}

TEST(AudioSynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  SynthVoiceDesc v;
  v.frequency = 2000;
  v.duration = 0.4f;
  v.envelope = {0.1f, 0.1f, 0.5f, 0.1f, 1};
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  // Duration 0.4 plus release 0.1 gives 0.5 s, or 22050 samples.
  ASSERT_EQ(s.size(), static_cast<size_t>(0.5 * kRate));
  // The points lie at the ends and midpoints of the stages: 0.05 s is half the attack, 0.15 s is
  // halfway from 1 down to the sustain of 0.5, and 0.45 s is halfway through the release, at half
  // of 0.5.
  struct Point {
    double t, level;
  } points[] = {{0.05, 0.5}, {0.1, 1.0}, {0.15, 0.75}, {0.2, 0.5}, {0.35, 0.5}, {0.45, 0.25}};
  for (auto [t, level] : points) EXPECT_NEAR(LevelAt(s, t), level, 0.03) << "at " << t << " s";
  EXPECT_LT(test::Peak(test::Window(s, kRate, 0.498, 0.5)), 0.01);
}

// The note ends at 0.05 s, halfway up an attack of 0.1 s, so the release starts from 0.5 and not
// from the sustain level of 1. Half the release later 0.25 is left; a jump to the sustain level
// would be heard as a click.
TEST(AudioSynthTest, ReleaseStartsFromWhereAnUnfinishedAttackGot) {
  SynthVoiceDesc v;
  v.frequency = 2000;
  v.duration = 0.05f;
  v.envelope = {0.1f, 0, 1, 0.1f, 1};
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  EXPECT_NEAR(LevelAt(s, 0.05), 0.5, 0.03);
  EXPECT_NEAR(LevelAt(s, 0.1), 0.25, 0.03);
}

TEST(AudioSynthTest, CurveMakesTheDecayFallFastFirst) {
  SynthVoiceDesc v;
  v.frequency = 2000;
  v.duration = 0.3f;
  // The attack takes 0.002 s, so the decay of 0.2 s reaches its midpoint at 0.102 s. A straight
  // fall would still be at 0.5 there.
  v.envelope = {0.002f, 0.2f, 0, 0.05f, 3};
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  // Halfway through the decay a cubic fall is at (1 - 0.5)^3 of full.
  EXPECT_NEAR(LevelAt(s, 0.102), 0.125, 0.03);
}

TEST(AudioSynthTest, PitchSlideGlidesEvenlyInSemitones) {
  SynthVoiceDesc v;
  v.frequency = 440;
  v.duration = 0.4f;
  v.slide = {12, 0.4f};
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  EXPECT_NEAR(FrequencyAt(s, 0.02), 440 * std::exp2(0.02 / 0.4), 4);
  // Even steps in semitones multiply the frequency, so halfway up an octave is about 622 Hz, not
  // the 660 Hz of a straight line in hertz.
  EXPECT_NEAR(FrequencyAt(s, 0.2), 440 * std::sqrt(2.0), 4);
  EXPECT_NEAR(FrequencyAt(s, 0.38), 440 * std::exp2(0.38 / 0.4), 6);
}

TEST(AudioSynthTest, ShortSlideHoldsItsEndPitch) {
  SynthVoiceDesc v;
  v.frequency = 800;
  v.duration = 0.3f;
  v.slide = {-12, 0.1f};
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  // The slide is over at 0.1 s; an octave below 800 Hz must still hold at 0.2 s.
  EXPECT_NEAR(FrequencyAt(s, 0.2), 400, 3);
}

TEST(AudioSynthTest, VibratoSwingsAroundTheBaseFrequency) {
  SynthVoiceDesc v;
  v.frequency = 1000;
  v.duration = 0.5f;
  v.vibrato = {5, 1};  // one semitone either way, five times a second
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  EXPECT_NEAR(FrequencyAt(s, 0.05), 1000 * std::exp2(1 / 12.0), 8);   // crest
  EXPECT_NEAR(FrequencyAt(s, 0.15), 1000 * std::exp2(-1 / 12.0), 8);  // trough
  // Two whole swings of 0.2 s each, so the rises and falls cancel out to the base frequency.
  EXPECT_NEAR(test::ZeroCrossingFrequency(test::Window(s, kRate, 0.0, 0.4), kRate), 1000, 5);
}

struct FilterCase {
  const char* name;
  FilterType type;
  float tone;
  double lowest, highest;  // kept share of the tone's RMS
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class AudioSynthFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Renders the same tone with and without the filter and compares the loudness, so the level of the
// tone itself drops out. The window leaves out the start and the end, where the envelope and the
// settling of the filter would disturb the ratio.
TEST_P(AudioSynthFilterTest, FilterKeepsItsBandAndCutsTheOther) {
  const FilterCase& c = GetParam();
  SynthVoiceDesc v;
  v.frequency = c.tone;
  v.duration = 0.3f;
  auto plain = AudioSynth::Render(OneVoice(v), kRate);
  // At this q a second-order filter passes about 0.707 of a tone at its cutoff, which is why that
  // case expects 0.68 to 0.74.
  v.filter = {c.type, 1000, 0.7071f};
  auto filtered = AudioSynth::Render(OneVoice(v), kRate);
  double kept = test::Rms(test::Window(filtered, kRate, 0.05, 0.25)) /
                test::Rms(test::Window(plain, kRate, 0.05, 0.25));
  EXPECT_GE(kept, c.lowest);
  EXPECT_LE(kept, c.highest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSynthFilterTest,
    ::testing::Values(FilterCase{"lowPassKeepsLow", FilterType::LowPass, 100, 0.98, 1.01},
                      FilterCase{"lowPassCutsHigh", FilterType::LowPass, 8000, 0.0, 0.02},
                      FilterCase{"lowPassAtCutoff", FilterType::LowPass, 1000, 0.68, 0.74},
                      FilterCase{"highPassKeepsHigh", FilterType::HighPass, 8000, 0.98, 1.01},
                      FilterCase{"highPassCutsLow", FilterType::HighPass, 100, 0.0, 0.02}),
    [](const auto& info) { return info.param.name; });

struct WaveCase {
  const char* name;
  Waveform waveform;
  float duty;
  double rms;  // of the steady part, at full volume
};
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class AudioSynthWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(AudioSynthWaveTest, WaveformHasItsLoudnessPitchAndNoOffset) {
  const WaveCase& c = GetParam();
  SynthVoiceDesc v;
  v.waveform = c.waveform;
  v.frequency = 450;
  v.duty = c.duty;
  v.duration = 0.3f;
  v.volume = 0.5f;
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  // 0.2 s at 450 Hz is 90 periods; a cut period would shift the mean and the RMS.
  auto steady = test::Window(s, kRate, 0.05, 0.25);  // a whole number of periods
  EXPECT_NEAR(test::Rms(steady), 0.5 * c.rms, 0.01);
  EXPECT_NEAR(test::Mean(steady), 0, 0.002);
  EXPECT_NEAR(test::ZeroCrossingFrequency(steady, kRate), 450, 2);
}

// The narrow square shows that the offset is taken out: high for a quarter of the time it averages
// -0.5, and removing that leaves an RMS of sqrt(1 - 0.25) = sqrt(0.75).
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSynthWaveTest,
    ::testing::Values(WaveCase{"sine", Waveform::Sine, 0.5f, 1 / std::sqrt(2.0)},
                      WaveCase{"square", Waveform::Square, 0.5f, 1.0},
                      WaveCase{"narrowSquare", Waveform::Square, 0.25f, std::sqrt(0.75)},
                      WaveCase{"triangle", Waveform::Triangle, 0.5f, 1 / std::sqrt(3.0)},
                      WaveCase{"saw", Waveform::Saw, 0.5f, 1 / std::sqrt(3.0)}),
    [](const auto& info) { return info.param.name; });

TEST(AudioSynthTest, LayeredVoicesSoundAtTheirOwnTimes) {
  AudioClipDesc coin;
  SynthVoiceDesc low, high;
  low.frequency = 988;
  low.duration = 0.08f;
  // The low voice is gone at 0.08 + 0.01 = 0.09 s, which leaves a gap before the high one starts
  // at 0.1 s.
  low.envelope.release = 0.01f;
  high.frequency = 1319;
  high.start = 0.1f;
  high.duration = 0.2f;
  coin.voices = {low, high};
  auto s = AudioSynth::Render(coin, kRate);
  // The high voice ends last; 0.05 is the default release.
  EXPECT_FLOAT_EQ(coin.Length(), 0.1f + 0.2f + 0.05f);
  EXPECT_EQ(s.size(), static_cast<size_t>(std::ceil(coin.Length() * kRate)));
  EXPECT_NEAR(FrequencyAt(s, 0.04), 988, 10);
  EXPECT_LT(test::Peak(test::Window(s, kRate, 0.091, 0.1)), 1e-4);  // the gap
  EXPECT_NEAR(FrequencyAt(s, 0.2), 1319, 10);
}

TEST(AudioSynthTest, HardEdgesAreStillFadedSoNothingClicks) {
  SynthVoiceDesc v;
  v.waveform = Waveform::Square;
  // No attack and no release, so any fade found in the samples is added by the synthesiser itself.
  v.envelope = {0, 0, 1, 0, 1};
  auto s = AudioSynth::Render(OneVoice(v), kRate);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_LT(std::abs(s.back()), 0.02f);
  // Half a millisecond in, the square is still below 0.3, so the fade is a ramp and not just one
  // zeroed sample.
  EXPECT_LT(test::Peak(test::Window(s, kRate, 0, 0.0005)), 0.3f);
}

TEST(AudioSynthTest, NoiseRepeatsForTheSameSeedAndIsCentred) {
  SynthVoiceDesc v;
  v.waveform = Waveform::Noise;
  v.frequency = 22050;
  v.duration = 0.5f;
  AudioClipDesc desc = OneVoice(v);
  auto a = AudioSynth::Render(desc, kRate);
  // Exact equality, sample by sample: the noise depends on the description alone.
  EXPECT_EQ(a, AudioSynth::Render(desc, kRate));
  // The same voice with another seed, so any difference comes from the seed.
  desc.seed = 2;
  EXPECT_NE(a, AudioSynth::Render(desc, kRate));
  EXPECT_NEAR(test::Mean(a), 0, 0.01);
  EXPECT_GT(test::Rms(test::Window(a, kRate, 0.1, 0.4)), 0.4);
}

TEST(AudioSynthTest, LowNoiseRateRumblesWithLessTreble) {
  SynthVoiceDesc v;
  v.waveform = Waveform::Noise;
  v.duration = 0.5f;
  v.frequency = 200;
  auto rumble = AudioSynth::Render(OneVoice(v), kRate);
  // Few sign changes: the random points are 1/400 s apart.
  double crossings = test::ZeroCrossingFrequency(test::Window(rumble, kRate, 0.1, 0.4), kRate);
  // The lower bound makes sure there is noise at all and not a flat signal.
  EXPECT_GT(crossings, 50);
  EXPECT_LT(crossings, 400);
}

TEST(AudioSynthTest, MixThatWouldClipIsScaledToFullScaleWithAWarning) {
  LogCapture log;
  SynthVoiceDesc v;
  v.volume = 0.8f;
  AudioClipDesc desc = OneVoice(v);
  // Two identical voices add up sample by sample, to about 1.6 at their crests, so the mix has to
  // be scaled down to 1.
  desc.voices.push_back(v);
  auto s = AudioSynth::Render(desc, kRate);
  EXPECT_NEAR(test::Peak(s), 1.0f, 1e-6);
  // One warning for the clip, however many samples were too loud.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("'test'"));
}

}  // namespace
}  // namespace tl
