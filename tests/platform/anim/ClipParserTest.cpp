/*
 * Checks ClipParser::Parse, which turns the JSON text of a clip into an AnimationClip and reports
 * faults as plain strings. Each string joins the file name, the path of the field where there is
 * one, and the message, so a single comparison covers all three. The tests read a sound clip, a
 * table of faulty texts, and a text of which only parts are wrong. Each call gets an empty error
 * list of its own.
 */
#include "platform/anim/ClipParser.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

// Fixes the file name that the expected errors start with. The unnamed namespace keeps this helper
// apart from one of the same name in another test file.
std::shared_ptr<AnimationClip> Parse(std::string_view text, std::vector<std::string>& errors) {
  return ClipParser::Parse(text, "Run.clip.json", errors);
}

// Smooth is the default for the whole file and Hips/LegL replaces it for itself. As no length is
// written, it has to come from the latest key, at 0.8.
TEST(ClipParser, ReadsTracksKeysAndEvents) {
  std::vector<std::string> errors;
  auto clip = Parse(R"({
    "loop": true, "interpolation": "smooth",
    "tracks": [
      {"path": "Hips", "position": [[0, 0, 1, 0], [0.8, 0, 1.1, 0]]},
      {"path": "Hips/LegL", "interpolation": "linear", "euler": [[0, 30, 0, 0], [0.4, -30, 0, 0]],
       "scale": [[0, 1, 1, 1]]},
      {"path": "Hips/Spine", "rotation": [[0, 0, 0, 0, 2], [0.5, 0, 0, 0, -1]]}],
    "events": [{"time": 0.6, "method": "Anim_OnStep"}, {"time": 0.2, "method": "Anim_OnStep"}]
  })", errors);
  ASSERT_TRUE(clip);
  // Prints the errors when the check fails, so the cause can be seen without a debugger.
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_TRUE(clip->loop);
  EXPECT_FLOAT_EQ(clip->length, 0.8f);  // from the last key
  ASSERT_EQ(clip->tracks.size(), 3u);
  EXPECT_EQ(clip->tracks[0].interpolation, TrackInterpolation::Smooth);
  EXPECT_EQ(clip->tracks[1].interpolation, TrackInterpolation::Linear);
  // The track has euler and scale keys; euler angles count as rotation, so two channels are set
  // and position is not.
  EXPECT_EQ(clip->tracks[1].Channels(), kChannelRotation | kChannelScale);
  // Quaternions are normalised and kept on one hemisphere.
  EXPECT_FLOAT_EQ(clip->tracks[2].rotation[0].value.w, 1.0f);
  // Written as w = -1, which is the same rotation as w = 1. Keeping neighbouring keys on one side
  // avoids blending the long way round.
  EXPECT_FLOAT_EQ(clip->tracks[2].rotation[1].value.w, 1.0f);
  ASSERT_EQ(clip->events.size(), 2u);
  // The text lists 0.6 before 0.2.
  EXPECT_FLOAT_EQ(clip->events[0].time, 0.2f);  // sorted
  EXPECT_EQ(clip->events[1].method, "Anim_OnStep");
}

TEST(ClipParser, ErrorsNameTheFileAndTheField) {
  // The error is the start of the expected string, with file and field included. Faults of the
  // whole text have no field part.
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"[1, 2]", "Run.clip.json: expected an object"},
      {"{", "Run.clip.json: not valid JSON"},
      {R"({"length": 1, "lenght": 2})", "Run.clip.json: lenght: unknown field"},
      {R"({"length": "1"})", "Run.clip.json: length: expected a number"},
      {R"({"length": 1, "interpolation": "cubic"})",
       "Run.clip.json: interpolation: 'cubic' is not one of: step, linear, smooth"},
      {R"({"length": 1, "tracks": [{"position": [[0, 1, 2, 3]]}]})",
       "Run.clip.json: tracks[0].path: missing"},
      {R"({"length": 1, "tracks": [{"path": "A", "position": [[0, 1, 2]]}]})",
       "Run.clip.json: tracks[0].position[0]: expected 4 numbers"},
      {R"({"length": 1, "tracks": [{"path": "A", "scale": [[0.5, 1, 1, 1], [0.2, 1, 1, 1]]}]})",
       "Run.clip.json: tracks[0].scale[1]: time 0.200000 is not after the previous key"},
      {R"({"length": 1, "tracks": [{"path": "A", "rotation": [[0, 0, 0, 0, 0]]}]})",
       "Run.clip.json: tracks[0].rotation[0]: is not a rotation"},
      {R"({"length": 1, "tracks": [{"path": "A", "euler": [[0, 0, 0, 0]],
                                    "rotation": [[0, 0, 0, 0, 1]]}]})",
       "Run.clip.json: tracks[0]: has both euler and rotation keys"},
      {R"({"length": 1, "tracks": [{"path": "A", "euler": [[0, 0, 0, 0]]},
                                   {"path": "A", "scale": [[0, 1, 1, 1]]}]})",
       "Run.clip.json: tracks[1].path: 'A' is animated twice"},
      {R"({"length": 1, "tracks": [{"path": "A"}]})", "Run.clip.json: tracks[0]: animates nothing"},
      {R"({"length": 0.5, "tracks": [{"path": "A", "euler": [[1, 0, 0, 0]]}]})",
       "Run.clip.json: length: keys run to 1.000000, past the length"},
      {R"({"tracks": []})", "Run.clip.json: length: the clip has no length"},
      {R"({"length": 1, "events": [{"time": 2, "method": "Hit"}]})",
       "Run.clip.json: events[0].time: outside the clip"},
      {R"({"length": 1, "events": [{"time": 0.5}]})", "Run.clip.json: events[0].method: missing"},
  };
  // A text may cause more than one error; the first is the one compared.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    Parse(c.json, errors);
    // Guards the access to the first error below.
    ASSERT_FALSE(errors.empty()) << c.json;
    // A match at position 0 means that the error begins with the expected text. Whatever follows
    // it may change freely.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << "got: " << errors[0] << "\nfor " << c.json;
  }
}

// A fault costs the smallest part that holds it: one key of A, the whole of track B because it
// animates nothing, and the event at 9 because the clip ends at 1. The clip is still returned,
// with one error for each of the three.
TEST(ClipParser, KeepsWhatIsGoodWhenPartsAreWrong) {
  std::vector<std::string> errors;
  auto clip = Parse(R"({"length": 1, "tracks": [
      {"path": "A", "position": [[0, 0, 0, 0], "bad", [0.5, 1, 0, 0]]},
      {"path": "B"}],
    "events": [{"time": 0.5, "method": "Hit"}, {"time": 9, "method": "Late"}]})", errors);
  ASSERT_TRUE(clip);
  EXPECT_EQ(errors.size(), 3u);
  ASSERT_EQ(clip->tracks.size(), 1u);
  EXPECT_EQ(clip->tracks[0].position.size(), 2u);
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(clip->events[0].method, "Hit");
}

}  // namespace
}  // namespace tl
