/*
 * Creates render textures and finds them again by number: a registry maps each id to a weak
 * reference, so being listed never keeps a texture alive, and the destructor removes the entry.
 */
#include "platform/render/gl/RenderTexture.h"

#include <unordered_map>

#include "platform/render/gl/GpuMirrors.h"

namespace tl {
namespace {

std::unordered_map<int, std::weak_ptr<RenderTexture>>& Registry() {
  static std::unordered_map<int, std::weak_ptr<RenderTexture>> targets;
  return targets;
}

int NextId() {
  static int next = 1;  // 0 is the screen
  return next++;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, bool depth,
                                                     std::string name) {
  // Uses new because the constructor is private and std::make_shared could not reach it.
  std::shared_ptr<RenderTexture> target(new RenderTexture(width, height, depth, std::move(name)));
  Registry()[target->id_] = target;
  return target;
}

std::shared_ptr<RenderTexture> RenderTexture::Find(int id) {
  auto it = Registry().find(id);
  return it != Registry().end() ? it->second.lock() : nullptr;
}

RenderTexture::RenderTexture(int width, int height, bool depth, std::string name)
    : Texture(width, height, TextureFormat::Rgba8, std::move(name), GpuOnly{}),
      id_(NextId()),
      depth_(depth) {}

RenderTexture::~RenderTexture() { Registry().erase(id_); }

void RenderTexture::Resize(int width, int height) {
  // An unchanged size does nothing, so calling this each frame does not set the size again.
  if (width != Width() || height != Height()) SetSize(width, height);
}

}  // namespace tl
