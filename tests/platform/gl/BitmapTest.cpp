#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/LogCapture.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/Texture.h"

namespace tl::test {
namespace {

TEST(BitmapTest, PngRoundTripKeepsEveryPixel) {
  Bitmap image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(2, 1, {1, 2, 3, 4});
  auto path = (std::filesystem::temp_directory_path() / "tracklayer-bitmap-test.png").string();
  ASSERT_TRUE(image.SavePng(path));
  std::optional<Bitmap> loaded = Bitmap::LoadPng(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  EXPECT_EQ(loaded->Pixels(), image.Pixels());
  std::filesystem::remove(path);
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
  EXPECT_EQ(texture->Pixels()[4], 10);
  image.FlipVertically();
  EXPECT_EQ(image.At(0, 0).r, 20);
}

}  // namespace
}  // namespace tl::test
