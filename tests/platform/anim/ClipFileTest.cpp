/*
 * Checks how ClipFile::Read turns the JSON text of a clip into an AnimationClip and what it puts
 * in the LoadReport. Each test hands its text to Parse with a fresh report, then looks at the
 * clip, the report or both. The first test reads a sound clip, the second goes through a table of
 * faulty texts and the place each fault must be reported at, and the last shows that a partly
 * faulty text still yields a usable clip.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimTestKit.h"
#include "platform/anim/ClipFile.h"

namespace tl {
namespace {

// Reads every text under one fixed file name, which the problems must then repeat. Problems are
// collected in the caller's report.
std::shared_ptr<AnimationClip> Parse(std::string_view text, LoadReport& report) {
  return ClipFile::Read(text, "Run.clip.json", report);
}

// The file's interpolation is the default for its tracks: Hips takes smooth from it, while
// Hips/LegL overrides it with linear. The text gives no length, and lists its events out of order
// on purpose.
TEST(ClipFile, ReadsTracksKeysAndEvents) {
  LoadReport report;
  auto clip = Parse(R"({
    "loop": true, "interpolation": "smooth",
    "tracks": [
      {"path": "Hips", "position": [[0, 0, 1, 0], [0.8, 0, 1.1, 0]]},
      {"path": "Hips/LegL", "interpolation": "linear", "euler": [[0, 30, 0, 0], [0.4, -30, 0, 0]],
       "scale": [[0, 1, 1, 1]]},
      {"path": "Hips/Spine", "rotation": [[0, 0, 0, 0, 2], [0.5, 0, 0, 0, -1]]}],
    "events": [{"time": 0.6, "method": "Anim_OnStep"}, {"time": 0.2, "method": "Anim_OnStep"}]
  })",
                    report);
  // Stops the test here if nothing was read, since the checks below use the clip.
  ASSERT_TRUE(clip);
  EXPECT_TRUE(report.Ok()) << test::ProblemsText(report);
  EXPECT_TRUE(clip->loop);
  EXPECT_FLOAT_EQ(clip->length, 0.8f);  // from the last key
  ASSERT_EQ(clip->tracks.size(), 3u);
  EXPECT_EQ(clip->tracks[0].interpolation, TrackInterpolation::Smooth);
  EXPECT_EQ(clip->tracks[1].interpolation, TrackInterpolation::Linear);
  // Euler keys end up in the rotation channel; there is no channel of their own.
  EXPECT_EQ(clip->tracks[1].Channels(), kChannelRotation | kChannelScale);
  // Quaternions are normalised and kept on one hemisphere.
  EXPECT_FLOAT_EQ(clip->tracks[2].rotation[0].value.w, 1.0f);
  // The key was written with w = -1. That is the same rotation as w = 1, so it is flipped to lie
  // on the side of the key before it.
  EXPECT_FLOAT_EQ(clip->tracks[2].rotation[1].value.w, 1.0f);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_FLOAT_EQ(clip->events[0].time, 0.2f);  // sorted
  EXPECT_EQ(clip->events[1].method, "Anim_OnStep");
}

TEST(ClipFile, ProblemsNameTheFileAndTheField) {
  // An empty field means that the problem concerns the text as a whole, such as a syntax error,
  // and not one value in it.
  struct Case {
    const char* json;
    const char* field;
    const char* message;  // its start
  };
  const Case cases[] = {
      {"[1, 2]", "", "expected a JSON object"},
      {"{", "", "syntax error"},
      {R"({"length": 1e400})", "", "number overflow"},
      {R"({"length": 1, "tracks": )" "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
       "", "nested deeper than 128"},
      {R"({"length": 1, "lenght": 2})", "lenght", "unknown field"},
      {R"({"type": "AnimatorController", "length": 1})", "type",
       "'AnimatorController' here, but this is read as AnimationClip"},
      {R"({"length": "1"})", "length", "expected a number"},
      {R"({"length": 1, "interpolation": "cubic"})", "interpolation",
       "'cubic' is not a TrackInterpolation (one of: step, linear, smooth)"},
      {R"({"length": 1, "tracks": [{"position": [[0, 1, 2, 3]]}]})", "tracks[0].path", "missing"},
      {R"({"length": 1, "tracks": [{"path": "A", "position": [[0, 1, 2]]}]})",
       "tracks[0].position[0]", "expected 4 numbers"},
      {R"({"length": 1, "tracks": [{"path": "A", "scale": [[0.5, 1, 1, 1], [0.2, 1, 1, 1]]}]})",
       "tracks[0].scale[1]", "time 0.200000 is not after the previous key"},
      {R"({"length": 1, "tracks": [{"path": "A", "rotation": [[0, 0, 0, 0, 0]]}]})",
       "tracks[0].rotation[0]", "is not a rotation"},
      {R"({"length": 1, "tracks": [{"path": "A", "euler": [[0, 0, 0, 0]],
                                    "rotation": [[0, 0, 0, 0, 1]]}]})",
       "tracks[0]", "has both euler and rotation keys"},
      {R"({"length": 1, "tracks": [{"path": "A", "euler": [[0, 0, 0, 0]]},
                                   {"path": "A", "scale": [[0, 1, 1, 1]]}]})",
       "tracks[1].path", "'A' is animated twice"},
      {R"({"length": 1, "tracks": [{"path": "A"}]})", "tracks[0]", "animates nothing"},
      {R"({"length": 0.5, "tracks": [{"path": "A", "euler": [[1, 0, 0, 0]]}]})", "length",
       "keys run to 1.000000, past the length"},
      {R"({"tracks": []})", "length", "the clip has no length"},
      {R"({"length": 1, "events": [{"time": 2, "method": "Hit"}]})", "events[0].time",
       "outside the clip"},
      {R"({"length": 1, "events": [{"time": 0.5}]})", "events[0].method", "missing"},
  };
  // Only the first problem is compared, so a row stays valid if its text leads to further ones.
  for (const Case& c : cases) {
    LoadReport report;
    Parse(c.json, report);
    // Must stop the test when there is no problem, because the next line takes the first one.
    ASSERT_FALSE(report.Ok()) << c.json;
    const LoadProblem& p = report.Problems()[0];
    EXPECT_EQ(p.file, "Run.clip.json");
    EXPECT_EQ(p.field, c.field) << c.json;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(p.message.rfind(c.message, 0), 0u) << "got: " << p.message << "\nfor " << c.json;
  }
}

// Three faults give three problems: the key "bad", track B without keys, and an event at 9 in a
// clip of length 1. Each costs only the part it sits in, so track A keeps two of its three keys
// and the event Hit stays.
TEST(ClipFile, KeepsWhatIsGoodWhenPartsAreWrong) {
  LoadReport report;
  auto clip = Parse(R"({"length": 1, "tracks": [
      {"path": "A", "position": [[0, 0, 0, 0], "bad", [0.5, 1, 0, 0]]},
      {"path": "B"}],
    "events": [{"time": 0.5, "method": "Hit"}, {"time": 9, "method": "Late"}]})",
                    report);
  ASSERT_TRUE(clip);
  EXPECT_EQ(report.Problems().size(), 3u);
  ASSERT_EQ(clip->tracks.size(), 1u);
  EXPECT_EQ(clip->tracks[0].position.size(), 2u);
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(clip->events[0].method, "Hit");
}

}  // namespace
}  // namespace tl
