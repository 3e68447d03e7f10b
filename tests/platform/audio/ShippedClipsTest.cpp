// Every clip the game ships loads cleanly and sounds clean: no clipping, no offset, no clicks.
#include <gtest/gtest.h>

#include <filesystem>

#include "SignalAnalysis.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/core/LogCapture.h"

namespace tl {
namespace {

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
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    EXPECT_LT(test::Peak(test::Window(s, clip->SampleRate(), clip->Length() - 0.002, 1e9)), 0.02f);
  }
  EXPECT_GT(clips, 0) << "no clips found in " << folder;
}

}  // namespace
}  // namespace tl
