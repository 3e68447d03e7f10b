/*
 * Checks that images survive the trip to a PNG file and back, that failed writes and reads are
 * reported, and that rows are turned over on the way from a bitmap to a texture. A Bitmap counts
 * its rows from the top, while a Texture stores the bottom row first.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/core/LogCapture.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/Texture.h"

namespace tl::test {
namespace {

TEST(BitmapTest, PngRoundTripKeepsEveryPixel) {
  Bitmap image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  // Unequal sides and marks in opposite corners expose swapped axes or flipped rows. The low alpha
  // shows that colour is not lost to transparency.
  image.Set(2, 1, {1, 2, 3, 4});
  auto path = (std::filesystem::temp_directory_path() / ("tracklayer-bitmap-test-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(image.SavePng(path));
  std::optional<Bitmap> loaded = Bitmap::LoadPng(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  EXPECT_EQ(loaded->Pixels(), image.Pixels());
  std::filesystem::remove(path);
}

// A full disk, played by a file size limit: the failure is reported and no truncated PNG is left.
TEST(BitmapTest, AWriteThatRunsOutOfSpaceFailsAndLeavesNoFile) {
  // A pattern that compresses poorly, so the PNG outgrows the 4096 bytes allowed below.
  Bitmap noise(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      noise.Set(x, y, {static_cast<uint8_t>(x * 7 ^ y * 13), static_cast<uint8_t>(x * y), 9, 255});
  auto path = (std::filesystem::temp_directory_path() / ("tracklayer-bitmap-full-" + std::to_string(getpid()) + ".png")).string();
  std::filesystem::remove(path);
  LogCapture log;
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write fails with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Only the soft limit is lowered. The hard one stays, so the process may raise the soft one
  // again.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved = noise.SavePng(path);
  // Restored before the expectations, so nothing they or later tests write is cut off.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(BitmapTest, UnreadableFilesAreReported) {
  LogCapture log;
  EXPECT_FALSE(Bitmap::LoadPng("/nonexistent/image.png"));
  EXPECT_EQ(Texture::LoadPng("/nonexistent/image.png"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(BitmapTest, TexturesStoreRowsBottomUp) {
  Bitmap image(1, 2);
  image.Set(0, 0, {10, 0, 0, 255});  // top
  image.Set(0, 1, {20, 0, 0, 255});  // bottom
  auto texture = Texture::FromBitmap(image);
  EXPECT_EQ(texture->Pixels()[0], 20);
  // A pixel takes four bytes, so index 4 is the red of the second row, the top of the image.
  EXPECT_EQ(texture->Pixels()[4], 10);
  image.FlipVertically();
  EXPECT_EQ(image.At(0, 0).r, 20);
}

}  // namespace
}  // namespace tl::test
