#pragma once
// RGBA8 pixels on the CPU, rows top to bottom: PNG files, generated textures, read-back frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace tl {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
  Color ToColor() const;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba8 fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // (0, 0) is the top-left pixel.
  Rgba8 At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgba8 value) { pixels_[Index(x, y)] = value; }
  const std::vector<Rgba8>& Pixels() const { return pixels_; }
  std::vector<Rgba8>& Pixels() { return pixels_; }
  void FlipVertically();

  // Nothing, with a logged error, when the file cannot be read.
  static std::optional<Bitmap> LoadPng(const std::string& path);
  bool SavePng(const std::string& path) const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace tl
