// Every clip the game ships loads cleanly and sounds clean: no clipping, no offset, no clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SignalAnalysis.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/core/LogCapture.h"

namespace tl {
namespace {

// A clip that says how long its loop is.
bool IsLoop(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find("\"loop\"") != std::string::npos;
}

TEST(ShippedClipsTest, EveryClipLoadsAndIsClean) {
  const auto folder = std::filesystem::path(TL_ASSETS_DIR) / "Resources" / "Audio";
  int clips = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    // The music tracks are long loops that end mid-phrase; MusicPlayerTest checks them.
    if (entry.path().parent_path().filename() == "Music") continue;
    ++clips;
    SCOPED_TRACE(std::filesystem::relative(entry.path(), folder).string());
    LogCapture log;
    LoadReport report;
    auto clip = AudioClipLoader::Load(entry.path().string(), entry.path().stem().string(), report);
    ASSERT_TRUE(clip);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a clip that needs scaling down clips";
    const std::vector<float>& s = clip->Samples();
    EXPECT_GT(clip->Length(), 0.02f);
    EXPECT_LT(clip->Length(), 3.0f);
    EXPECT_LT(test::Peak(s), 0.95f);
    EXPECT_GT(test::Peak(s), 0.2f) << "loud enough to mix with the others";
    EXPECT_NEAR(test::Mean(s), 0, 1e-4);
    if (IsLoop(entry.path())) {
      // Played round, its end runs on into its start.
      float step = 0;
      for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
      EXPECT_LT(std::abs(s.front() - s.back()), 1.2f * step) << "a seam";
      continue;
    }
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    EXPECT_LT(test::Peak(test::Window(s, clip->SampleRate(), clip->Length() - 0.002, 1e9)), 0.02f);
  }
  EXPECT_GT(clips, 0) << "no clips found in " << folder;
}

}  // namespace
}  // namespace tl
