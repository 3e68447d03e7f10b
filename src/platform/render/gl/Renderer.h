#pragma once
// The forward renderer: draws a camera's list of items, instanced by mesh and material, with a
// toon-lit directional light, ground shadows, outlines and blended passes, into the screen or a
// render texture.
#include <memory>
#include <span>

#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/RenderView.h"
#include "platform/render/gl/SceneLighting.h"

namespace tl {

class GlContext;
class GlDevice;

struct RenderStats {
  int drawCalls = 0;  // all passes
  int instances = 0;  // drawn in the main passes
  int culled = 0;     // outside the view or its culling mask
  int shadowDrawCalls = 0;
  // Triangles handed to GL, instances counted: on a software rasteriser the vertex work and
  // triangle setup grow with them.
  int triangles = 0;  // the main passes (forward, outline, blended)
  int shadowTriangles = 0;
};

class Renderer {
 public:
  explicit Renderer(GlContext& context);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // `bones` is the palette of the items' skinned meshes: three rows of four floats a bone.
  void Render(const RenderView& view, std::span<const DrawItem> items,
              const SceneLighting& lighting = {}, std::span<const float> bones = {});
  // Rows top to bottom; the screen when `target` is null.
  Bitmap ReadPixels(const RenderTexture* target = nullptr);
  int ScreenWidth() const;
  int ScreenHeight() const;

  // Summed over Render calls since the last reset.
  const RenderStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

  GlContext& Context() { return context_; }
  GlDevice& Device() { return *device_; }

 private:
  class Impl;

  GlContext& context_;
  std::unique_ptr<GlDevice> device_;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace tl
