#pragma once
// A texture that cameras draw into (colour plus an optional depth buffer); it holds no CPU pixels.
// A camera names its target by Id(): {Id(), Width(), Height()}.
#include <cstdint>
#include <memory>

#include "platform/render/gl/Texture.h"

namespace tl {

struct GpuTarget;

class RenderTexture final : public Texture {
 public:
  static std::shared_ptr<RenderTexture> Create(int width, int height, bool depth = true,
                                               std::string name = {});
  // The live render texture with this id, or null.
  static std::shared_ptr<RenderTexture> Find(int id);
  ~RenderTexture() override;

  int Id() const { return id_; }
  bool HasDepth() const { return depth_; }
  void Resize(int width, int height) override;

 private:
  friend class GlDevice;
  RenderTexture(int width, int height, bool depth, std::string name);

  int id_;
  bool depth_;
  mutable std::unique_ptr<GpuTarget> target_;
};

}  // namespace tl
