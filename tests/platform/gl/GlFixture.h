#pragma once
// Off-screen GL for the rendering tests: one context and renderer per suite, a small scene of
// meshes and materials, and helpers that find where world points land in a read-back frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/Mat4.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/Renderer.h"

namespace tl::test {

inline constexpr int kFrameSize = 256;

inline std::unique_ptr<GlContext> OpenContext(const GlContextOptions& options) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return GlContext::Create(options);
}

class GlFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Open(GraphicsApi::OpenGL); }
  static void TearDownTestSuite() { Close(); }

  static void Open(GraphicsApi api) {
    context_ = OpenContext({kFrameSize, kFrameSize, api});
    if (context_) renderer_ = std::make_unique<Renderer>(*context_);
  }
  static void Close() {
    renderer_.reset();
    context_.reset();
  }

  void SetUp() override { ASSERT_TRUE(renderer_) << "no off-screen GL context"; }

  Renderer& renderer() { return *renderer_; }

  // A camera above and behind the origin, looking down at it.
  static RenderView ViewFrom(Vec3 eye = {0, 6, -8}, Vec3 target = {0, 0, 0}) {
    RenderView view;
    view.view = Mat4::LookAtLH(eye, target, Vec3::Up());
    view.projection = Mat4::PerspectiveLH(50, 1, 0.3f, 100);
    view.clearColor = Color{0.2f, 0.4f, 0.9f, 1};
    return view;
  }

  // Where a world point lands in a read-back frame (rows top down).
  static Vec2 PixelOf(const RenderView& view, Vec3 world, int width = kFrameSize,
                      int height = kFrameSize) {
    Vec3 ndc = (view.projection * view.view).TransformPoint(world);
    return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
  }
  static Rgba8 At(const Bitmap& frame, Vec2 pixel) {
    return frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  // Saved for a look by eye; the path goes to the test log.
  static std::string Save(const Bitmap& frame, const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "tracklayer-gl-tests";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    frame.SavePng(path);
    return path;
  }

  static Material Lit(Color color) {
    Material m(Shader::ToonLit());
    m.SetColor("_Color", color);
    return m;
  }

  static inline std::unique_ptr<GlContext> context_;
  static inline std::unique_ptr<Renderer> renderer_;
};

inline bool IsRed(Rgba8 c) { return c.r > 180 && c.g < 70 && c.b < 70; }
inline bool IsGreen(Rgba8 c) { return c.g > 150 && c.r < 90 && c.b < 90; }
inline bool IsLight(Rgba8 c) { return c.r > 170 && c.g > 170 && c.b > 170; }
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace tl::test
