/*
 * Holds a texture's CPU pixels and settings, and raises a version number whenever the GPU copy has
 * to catch up. The factories build on the public constructor, which allocates zeroed pixels; the
 * GpuOnly one leaves them empty.
 */
#include "platform/render/gl/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/GpuMirrors.h"

namespace tl {
namespace {
size_t BytesPerPixel(TextureFormat format) { return format == TextureFormat::R8 ? 1 : 4; }
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : Texture(width, height, format, std::move(name), GpuOnly{}) {
  pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
}

Texture::Texture(int width, int height, TextureFormat format, std::string name, GpuOnly)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format) {}

// Defined here because the header only forward-declares GpuTexture, and unique_ptr needs the full
// type to delete it.
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromBitmap(const Bitmap& bitmap, std::string name) {
  auto texture = std::make_shared<Texture>(bitmap.Width(), bitmap.Height(), TextureFormat::Rgba8,
                                           std::move(name));
  size_t row = static_cast<size_t>(texture->width_) * 4;
  // Bitmap rows run top to bottom, so they are stored in reverse: with height 4, row 0 lands in
  // row 3.
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(texture->pixels_.data() + row * (bitmap.Height() - 1 - y),
                bitmap.Pixels().data() + static_cast<size_t>(y) * bitmap.Width(), row);
  return texture;
}

std::shared_ptr<Texture> Texture::FromR8(int width, int height, std::vector<uint8_t> pixels,
                                         std::string name) {
  auto texture = std::make_shared<Texture>(width, height, TextureFormat::R8, std::move(name));
  // Pads missing pixels with zeros and drops extra ones, so the buffer always matches the clamped
  // size.
  pixels.resize(texture->pixels_.size());
  texture->pixels_ = std::move(pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  std::optional<Bitmap> bitmap = Bitmap::LoadPng(path);
  return bitmap ? FromBitmap(*bitmap, path) : nullptr;
}

void Texture::SetFilter(TextureFilter filter) {
  if (filter_ != filter) filter_ = filter, ++version_;
}

void Texture::SetWrap(TextureWrap wrap) {
  if (wrap_ != wrap) wrap_ = wrap, ++version_;
}

std::vector<uint8_t>& Texture::EditPixels() {
  // Counts the edit before the caller writes, so call this again for each round of edits instead
  // of keeping the reference.
  ++version_;
  return pixels_;
}

void Texture::Resize(int width, int height) {
  SetSize(width, height);
  pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
}

void Texture::SetSize(int width, int height) {
  // Leaves the pixels alone; Resize reallocates them afterwards.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  ++version_;
}

}  // namespace tl
