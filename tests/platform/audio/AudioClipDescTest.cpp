// Reading clip descriptions: every field, and problems reported with file and field.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/core/LogCapture.h"
#include "platform/data/RecordJson.h"

namespace tl {
namespace {

// Registers the records on each call, so a test works alone or in any order. The text comes from
// memory and the file name is only the label that problems carry. Failure shows in the report
// alone; the returned description then holds whatever could be read.
AudioClipDesc Parse(const char* text, LoadReport& report) {
  RegisterAudioClipRecords();
  AudioClipDesc desc;
  RecordJson::Read(text, desc, report, "Audio/Test.json");
  return desc;
}

TEST(AudioClipDescTest, ReadsEveryField) {
  LoadReport report;
  AudioClipDesc d = Parse(R"({
    "comment": "a test clip", "volume": 0.8, "seed": 7,
    "voices": [
      {"wave": "square", "frequency": 220, "start": 0.1, "duration": 0.3, "volume": 0.5,
       "duty": 0.25, "noise": 0.2,
       "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.2, "curve": 2},
       "slide": {"semitones": -7, "time": 0.15},
       "vibrato": {"rate": 6, "depth": 0.5},
       "filter": {"type": "highpass", "cutoff": 300, "q": 1.5}},
      {"wave": "noise"}
    ]})",
                          report);
  // Stops here on a problem, since the checks below would only repeat it in a less readable form.
  ASSERT_TRUE(report.Ok());
  EXPECT_FLOAT_EQ(d.volume, 0.8f);
  EXPECT_EQ(d.seed, 7u);
  ASSERT_EQ(d.voices.size(), 2u);
  const SynthVoiceDesc& v = d.voices[0];
  EXPECT_EQ(v.waveform, Waveform::Square);
  EXPECT_FLOAT_EQ(v.frequency, 220);
  EXPECT_FLOAT_EQ(v.start, 0.1f);
  EXPECT_FLOAT_EQ(v.duration, 0.3f);
  EXPECT_FLOAT_EQ(v.volume, 0.5f);
  EXPECT_FLOAT_EQ(v.duty, 0.25f);
  EXPECT_FLOAT_EQ(v.noiseMix, 0.2f);
  EXPECT_FLOAT_EQ(v.envelope.attack, 0.01f);
  EXPECT_FLOAT_EQ(v.envelope.decay, 0.05f);
  EXPECT_FLOAT_EQ(v.envelope.sustain, 0.6f);
  EXPECT_FLOAT_EQ(v.envelope.release, 0.2f);
  EXPECT_FLOAT_EQ(v.envelope.curve, 2);
  EXPECT_FLOAT_EQ(v.slide.semitones, -7);
  EXPECT_FLOAT_EQ(v.slide.time, 0.15f);
  EXPECT_FLOAT_EQ(v.vibrato.rate, 6);
  EXPECT_FLOAT_EQ(v.vibrato.depth, 0.5f);
  EXPECT_EQ(v.filter.type, FilterType::HighPass);
  EXPECT_FLOAT_EQ(v.filter.cutoff, 300);
  EXPECT_FLOAT_EQ(v.filter.q, 1.5f);
  EXPECT_EQ(d.voices[1].waveform, Waveform::Noise);
  // A voice that leaves fields out gets the defaults of a fresh SynthVoiceDesc, not the values of
  // the voice before it.
  EXPECT_FLOAT_EQ(d.voices[1].duration, SynthVoiceDesc{}.duration);
  // The clip lasts until its latest voice has faded: start 0.1 + duration 0.3 + release 0.2 = 0.6
  // s. The second voice, on defaults, must end no later than that.
  EXPECT_FLOAT_EQ(d.Length(), 0.1f + 0.3f + 0.2f);
  EXPECT_FLOAT_EQ(d.loop, 0) << "a one-shot unless it says";

  AudioClipDesc loop = Parse(R"({"loop": 0.5, "voices": [{"duration": 0.9}]})", report);
  ASSERT_TRUE(report.Ok());
  EXPECT_FLOAT_EQ(loop.Length(), 0.5f) << "a loop lasts its length, however long its notes";
}

// The target is stored as a distance from the voice's own frequency: 12 * log2(880 / 440) = 12
// semitones.
TEST(AudioClipDescTest, SlideToAFrequencyBecomesSemitones) {
  LoadReport report;
  AudioClipDesc d = Parse(R"({"voices": [{"frequency": 440, "slide": {"to": 880}}]})", report);
  ASSERT_TRUE(report.Ok());
  EXPECT_NEAR(d.voices[0].slide.semitones, 12, 1e-4);
}

// One faulty description and the single problem it must cause.
struct BadClip {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* json;
  // Full path to the faulty value, with list positions counted from zero: voices[1].duration is
  // the second voice.
  const char* field;
  // Only a part of the expected message; the test searches for it.
  const char* message;
};
// Googletest finds this by argument type and prints the name; without it a failing case would be
// shown as raw bytes.
void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }

class AudioClipDescErrorTest : public ::testing::TestWithParam<BadClip> {};

TEST_P(AudioClipDescErrorTest, ProblemNamesFileAndField) {
  const BadClip& c = GetParam();
  // Has to exist before Parse, or the lines logged during reading would be missed.
  LogCapture log;
  LoadReport report;
  Parse(c.json, report);
  // Exactly one: a fault must not set off follow-on problems, and the index below needs an entry.
  ASSERT_EQ(report.Problems().size(), 1u);
  const LoadProblem& p = report.Problems()[0];
  EXPECT_EQ(p.file, "Audio/Test.json");
  EXPECT_EQ(p.field, c.field);
  EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
  EXPECT_TRUE(log.Contains("Audio/Test.json")) << "problems are logged as they come";
}

// Each description has a single fault and is otherwise acceptable. Most rows break one value;
// tooMuchSound breaks only the sum, with 21 voices of 30 s making 630 s against the limit of 600.
// A missing voices list and an empty one must give the same message.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioClipDescErrorTest,
    ::testing::Values(
        BadClip{"textForNumber", R"({"voices": [{"envelope": {"attack": "fast"}}]})",
                "voices[0].envelope.attack", "expected a number"},
        BadClip{"negativeDuration", R"({"voices": [{}, {"duration": -1}]})", "voices[1].duration",
                "above 0"},
        BadClip{"sustainAboveOne", R"({"voices": [{"envelope": {"sustain": 1.5}}]})",
                "voices[0].envelope.sustain", "from 0 to 1"},
        BadClip{"unknownWave", R"({"voices": [{"wave": "sinus"}]})", "voices[0].wave",
                "(one of: sine, square, triangle, saw, noise)"},
        BadClip{"misspelledField", R"({"voices": [{"envelope": {"atack": 0.1}}]})",
                "voices[0].envelope.atack", "unknown field"},
        BadClip{"noVoices", R"({"volume": 1})", "voices", "non-empty list"},
        BadClip{"emptyVoices", R"({"voices": []})", "voices", "non-empty list"},
        BadClip{"voiceNotObject", R"({"voices": [3]})", "voices[0]", "expected an object"},
        BadClip{"envelopeNotObject", R"({"voices": [{"envelope": 0.1}]})", "voices[0].envelope",
                "expected an object"},
        BadClip{"slideBothWays", R"({"voices": [{"slide": {"to": 880, "semitones": 12}}]})",
                "voices[0].slide.to", "not both"},
        BadClip{"filterWithoutType", R"({"voices": [{"filter": {"cutoff": 500}}]})",
                "voices[0].filter.type", "missing"},
        BadClip{"fractionalSeed", R"({"seed": 1.5, "voices": [{}]})", "seed", "whole number"},
        BadClip{"loopOfNoLength", R"({"loop": 0, "voices": [{}]})", "loop", "must be from"},
        BadClip{"tooMuchSound",
                R"({"voices": [{"duration": 30}, {"duration": 30}, {"duration": 30},
                               {"duration": 30}, {"duration": 30}, {"duration": 30},
                               {"duration": 30}, {"duration": 30}, {"duration": 30},
                               {"duration": 30}, {"duration": 30}, {"duration": 30},
                               {"duration": 30}, {"duration": 30}, {"duration": 30},
                               {"duration": 30}, {"duration": 30}, {"duration": 30},
                               {"duration": 30}, {"duration": 30}, {"duration": 30}]})",
                "voices", "at most 600"}),
    [](const auto& info) { return info.param.name; });

// Reading goes on after a bad field, so one pass reports all three. The voice stays in the list,
// and the rejected frequency of 0 leaves the default in place.
TEST(AudioClipDescTest, EveryProblemIsReportedAndDefaultsStay) {
  LoadReport report;
  AudioClipDesc d = Parse(R"({"voices": [{"frequency": 0, "volume": -1, "wave": 3}]})", report);
  EXPECT_EQ(report.Problems().size(), 3u);
  ASSERT_EQ(d.voices.size(), 1u);
  EXPECT_FLOAT_EQ(d.voices[0].frequency, SynthVoiceDesc{}.frequency);
}

// Puts clip files in the temp folder for the loader to open, and deletes them after each test.
class AudioClipLoaderTest : public ::testing::Test {
 protected:
  std::string Write(const char* name, const char* text) {
    // Per process: the suites of several builds may run at the same time.
    auto path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(path) << text;
    files_.push_back(path);
    return path.string();
  }
  // Runs even when an ASSERT ended the test early, so the files do not pile up.
  void TearDown() override {
    for (auto& f : files_) std::filesystem::remove(f);
  }
  std::vector<std::filesystem::path> files_;
};

TEST_F(AudioClipLoaderTest, GoodFileGivesAClipOfItsLength) {
  LoadReport report;
  auto clip = AudioClipLoader::Load(
      Write("tl-good-clip.json",
            R"({"voices": [{"duration": 0.2, "envelope": {"release": 0.1}}]})"),
      "Audio/Good", report);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(report.Ok());
  // The name is the one passed to Load, not the name of the file on disk.
  EXPECT_EQ(clip->Name(), "Audio/Good");
  // Duration 0.2 plus release 0.1.
  EXPECT_NEAR(clip->Length(), 0.3f, 1e-4);
}

TEST_F(AudioClipLoaderTest, BrokenFileGivesNoClipAndNamesTheFile) {
  // Three stages of failure: text that is not valid JSON because of the trailing comma, valid JSON
  // with a wrong type, and a path where no file was written.
  struct Case {
    std::string file;
    const char* message;
  } cases[] = {
      {Write("tl-bad-syntax.json", R"({"voices": [{"duration": 0.2,}]})"), "syntax error"},
      {Write("tl-bad-field.json", R"({"voices": [{"duration": "long"}]})"), "expected a number"},
      {(std::filesystem::temp_directory_path() / "tl-no-such-clip.json").string(), "cannot open"},
  };
  for (const Case& c : cases) {
    // A new report for each case, otherwise the count of one below would fail from the second case
    // on.
    LoadReport report;
    EXPECT_FALSE(AudioClipLoader::Load(c.file, "Audio/Bad", report)) << c.file;
    ASSERT_EQ(report.Problems().size(), 1u) << c.file;
    // Here the problem names the path that was opened, not the clip name "Audio/Bad".
    EXPECT_EQ(report.Problems()[0].file, c.file);
    EXPECT_TRUE(report.Mentions(c.message)) << report.Problems()[0].ToString();
  }
}

}  // namespace
}  // namespace tl
