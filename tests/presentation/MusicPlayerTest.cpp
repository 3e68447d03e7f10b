// The music follows the game: the menu's loop in the menu, the fight's in a level, quiet on
// the end panels, with fades in real time. The loops themselves are music in A minor and play
// round without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "game/GameScene.h"
#include "game/GlobalObjects.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LogCapture.h"
#include "presentation/MusicPlayer.h"

namespace game {
namespace {

using Track = MusicPlayer::Track;

TEST(MusicPlayerTest, EachStateOfTheGameHasItsTrack) {
  EXPECT_EQ(MusicPlayer::TrackFor(static_cast<int>(Game::State::Menu)), Track::Menu);
  EXPECT_EQ(MusicPlayer::TrackFor(static_cast<int>(Game::State::Game)), Track::Fight);
  EXPECT_EQ(MusicPlayer::TrackFor(static_cast<int>(Game::State::Win)), Track::None);
  EXPECT_EQ(MusicPlayer::TrackFor(static_cast<int>(Game::State::Lose)), Track::None);
  EXPECT_EQ(MusicPlayer::TrackFor(-1), Track::Menu) << "between scenes the menu's goes on";
}

TEST(MusicPlayerTest, FadesFromTheMenuIntoTheFightAndOutAtTheEnd) {
  test::GameScene s(test::GameScene::kFirstArena);
  GlobalObjects::Initialize();
  auto* music = s.ctx.engine().FindObjectOfType<MusicPlayer>();
  ASSERT_NE(music, nullptr);
  s.ctx.Simulate(2.0f);
  EXPECT_EQ(music->Wanted(), Track::Menu);
  EXPECT_FLOAT_EQ(music->MenuLevel(), 1.0f) << "faded in within 1.5 s";
  EXPECT_FLOAT_EQ(music->FightLevel(), 0.0f);

  s.PressJoystick();
  s.ctx.Simulate(0.7f);
  EXPECT_EQ(music->Wanted(), Track::Fight);
  EXPECT_GT(music->FightLevel(), 0.3f);
  EXPECT_LT(music->FightLevel(), 0.7f) << "a fade, not a cut";
  EXPECT_GT(music->MenuLevel(), 0.3f) << "the menu's fades out as the fight's comes in";
  s.ctx.Simulate(1.0f);
  EXPECT_FLOAT_EQ(music->FightLevel(), 1.0f);
  EXPECT_FLOAT_EQ(music->MenuLevel(), 0.0f);

  s.game().PlayerDie();
  s.ctx.Simulate(2.0f);
  EXPECT_FLOAT_EQ(music->FightLevel(), 0.0f) << "a death is heard without music";
}

// The energy of one frequency in a stretch of samples (Goertzel), per sample.
double PowerAt(const std::vector<float>& s, size_t first, size_t count, double hz, int rate) {
  double w = 2 * std::numbers::pi * hz / rate, c = 2 * std::cos(w), a = 0, b = 0;
  for (size_t i = first; i < first + count && i < s.size(); ++i) {
    double next = s[i] + c * a - b;
    b = a;
    a = next;
  }
  return (a * a + b * b - c * a * b) / static_cast<double>(count);
}

// Summed over octaves of a pitch class (0 = A), from the A `lowest` octaves from A4 up to the
// one `highest` octaves from it.
double PitchClassPower(const std::vector<float>& s, size_t first, size_t count, int pitchClass,
                       int lowest, int highest, int rate) {
  double total = 0;
  for (int octave = lowest; octave <= highest; ++octave)
    total += PowerAt(s, first, count, 440.0 * std::exp2(octave + pitchClass / 12.0), rate);
  return total;
}

std::shared_ptr<const tl::AudioClip> LoadMusic(const std::string& name, tl::LogCapture& log) {
  auto file = std::filesystem::path(TL_ASSETS_DIR) / "Resources" / "Audio" / "Music" /
              (name + ".json");
  tl::LoadReport report;
  auto clip = tl::AudioClipLoader::Load(file.string(), name, report);
  EXPECT_TRUE(report.Ok()) << name;
  EXPECT_EQ(log.Count(tl::LogLevel::Warning), 0) << name << ": scaled down, so it clipped";
  return clip;
}

// Music, not noise: in the first bar (A minor) the notes of the chord carry far more energy
// than the notes a semitone off them. And a loop: its last sample leads into its first as
// smoothly as any two samples inside it follow each other.
TEST(MusicPlayerTest, TheLoopsAreInTuneAndPlayRoundWithoutAClick) {
  struct Case {
    const char* name;
    float bpm;
    int lowestOctave, highestOctave;  // the fight's kick and snare sweep through the low ones
  };
  for (const Case& c : {Case{"Menu", 88, -2, 1}, Case{"Fight", 140, 0, 1}}) {
    SCOPED_TRACE(c.name);
    tl::LogCapture log;
    auto clip = LoadMusic(c.name, log);
    ASSERT_TRUE(clip);
    const std::vector<float>& s = clip->Samples();
    const int rate = clip->SampleRate();
    const float bar = 4 * 60 / c.bpm;
    EXPECT_NEAR(clip->Length(), 8 * bar, 1e-3) << "eight whole bars";

    auto barSamples = static_cast<size_t>(bar * static_cast<float>(rate));
    double chord = 0, off = 0;
    for (int pitchClass : {0, 3, 7})
      chord += PitchClassPower(s, 0, barSamples, pitchClass, c.lowestOctave, c.highestOctave, rate);
    for (int pitchClass : {1, 4, 8})
      off += PitchClassPower(s, 0, barSamples, pitchClass, c.lowestOctave, c.highestOctave, rate);
    EXPECT_GT(chord, 10 * off) << "A, C and E against B flat, C sharp and F: " << chord << " to "
                               << off;

    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    float seam = std::abs(s.front() - s.back());
    EXPECT_LT(seam, 0.25f * largestStep) << "the seam is no bigger than an ordinary step";
  }
}

}  // namespace
}  // namespace game
