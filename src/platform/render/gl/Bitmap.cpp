#include "platform/render/gl/Bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"

namespace tl {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Bitmap::FlipVertically() {
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels_.begin() + Index(0, y), pixels_.begin() + Index(0, y + 1),
                     pixels_.begin() + Index(0, height_ - 1 - y));
}

std::optional<Bitmap> Bitmap::LoadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("Cannot read image {}: {}", path, stbi_failure_reason());
    return std::nullopt;
  }
  Bitmap bitmap(w, h);
  std::memcpy(bitmap.pixels_.data(), data, bitmap.pixels_.size() * sizeof(Rgba8));
  stbi_image_free(data);
  return bitmap;
}

// The image is encoded in memory and written to a temporary file renamed into place: stb's own
// file writer does not check its writes, so a full disk would leave a truncated PNG reported as
// written, and a failed write must not replace an older image of the same name.
bool Bitmap::SavePng(const std::string& path) const {
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (Empty() ||
      !stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4)) {
    Log::Error("Cannot encode image {}", path);
    return false;
  }
  std::string temp = path + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  std::error_code ec;
  if (!out) {
    Log::Error("Cannot write image {}: {}", path, std::strerror(errno));
  } else {
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    Log::Error("Cannot write image {}: {}", path, ec.message());
  }
  std::filesystem::remove(temp, ec);
  return false;
}

}  // namespace tl
