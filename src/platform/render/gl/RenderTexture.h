#pragma once
// A texture that cameras draw into (colour plus an optional depth buffer); it holds no CPU pixels.
#include <memory>

#include "platform/render/gl/Texture.h"

namespace tl {

struct GpuTarget;

class RenderTexture final : public Texture {
 public:
  static std::shared_ptr<RenderTexture> Create(int width, int height, bool depth = true,
                                               std::string name = {});
  RenderTexture(int width, int height, bool depth, std::string name);
  ~RenderTexture() override;

  bool HasDepth() const { return depth_; }
  void Resize(int width, int height) override;

 private:
  friend class GlDevice;

  bool depth_;
  mutable std::unique_ptr<GpuTarget> target_;
};

}  // namespace tl
