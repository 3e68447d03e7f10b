#pragma once
// A texture: pixels kept on the CPU (so it exists headless) and uploaded when first drawn.
// Rows run bottom to top, so UV (0, 0) is the bottom-left pixel, as in a rendered frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class Bitmap;
struct GpuTexture;

enum class TextureFormat { Rgba8, R8 };
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  static std::shared_ptr<Texture> FromBitmap(const Bitmap& bitmap, std::string name = {});
  // One byte per pixel, rows bottom to top.
  static std::shared_ptr<Texture> FromR8(int width, int height, std::vector<uint8_t> pixels,
                                         std::string name = {});
  // Null, with a logged error, when the file cannot be read.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);

  Texture(int width, int height, TextureFormat format, std::string name = {});
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  TextureFilter Filter() const { return filter_; }
  TextureWrap Wrap() const { return wrap_; }
  void SetFilter(TextureFilter filter);
  void SetWrap(TextureWrap wrap);

  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Edits the CPU pixels; the GPU copy follows at the next draw.
  std::vector<uint8_t>& EditPixels();
  virtual void Resize(int width, int height);
  // Bumped by every change the GPU copy must follow.
  uint64_t Version() const { return version_; }

 protected:
  // For textures whose pixels live only on the GPU.
  struct GpuOnly {};
  Texture(int width, int height, TextureFormat format, std::string name, GpuOnly);
  void SetSize(int width, int height);

 private:
  friend class GlDevice;

  std::string name_;
  int width_, height_;
  TextureFormat format_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuTexture> gpu_;
};

}  // namespace tl
