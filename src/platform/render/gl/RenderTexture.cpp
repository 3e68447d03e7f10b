#include "platform/render/gl/RenderTexture.h"

#include "platform/render/gl/GpuMirrors.h"

namespace tl {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, bool depth,
                                                     std::string name) {
  return std::make_shared<RenderTexture>(width, height, depth, std::move(name));
}

RenderTexture::RenderTexture(int width, int height, bool depth, std::string name)
    : Texture(width, height, TextureFormat::Rgba8, std::move(name), GpuOnly{}), depth_(depth) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Resize(int width, int height) {
  if (width != Width() || height != Height()) SetSize(width, height);
}

}  // namespace tl
