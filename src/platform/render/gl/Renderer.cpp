/*
 * Draws one view in a fixed order: it works out the view's uniforms, culls and batches the items,
 * uploads instances and bones, fills the shadow map, binds and clears the target, then draws
 * opaque, outline and blended batches. Camera and light batches index into one instance array, so
 * both must be built before the upload. Each set of view uniforms carries a serial, and a program
 * receives the set only when the serial it remembers differs.
 */
#include "platform/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/gl/DrawBatcher.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/Textures.h"

namespace tl {
namespace {

// Uniforms that stay the same for every draw of one view.
struct Frame {
  // Names this set of uniforms; a program whose viewSerial equals it already has them.
  uint64_t serial;
  Mat4 view, viewProjection, lightViewProjection;
  Vec3 toLight;
  Color lightColor, skyAmbient, groundAmbient;
  float ramp[3];
  float viewport[4];
  float shadow[3];  // strength, texel size, depth bias
  float normalBias;
  GLuint shadowTexture;
};

struct PixelRect {
  int x, y, width, height;
};

// Rounds both edges and subtracts, instead of rounding the size, so that adjoining viewports meet
// without a gap or overlap. On a target 101 pixels wide, the left half gets x 0 and width 51, the
// right half x 51 and width 50.
PixelRect ToPixels(const Rect& v, TargetSize size) {
  int x = static_cast<int>(std::lround(v.x * size.width));
  int y = static_cast<int>(std::lround(v.y * size.height));
  return {x, y, static_cast<int>(std::lround((v.x + v.width) * size.width)) - x,
          static_cast<int>(std::lround((v.y + v.height) * size.height)) - y};
}

void SetMatrix(const GlProgram& p, const char* name, const Mat4& m) {
  glUniformMatrix4fv(p.Location(name), 1, GL_FALSE, m.Data());
}

void SetColour3(const GlProgram& p, const char* name, Color c) {
  glUniform3f(p.Location(name), c.r, c.g, c.b);
}

bool IsBlended(const Batch& b) { return b.queue >= render_queue::kTransparentFrom; }

}  // namespace

class Renderer::Impl {
 public:
  // A map of resolution 1 stands in when shadows are off, so that the shadow sampler still has a
  // texture bound.
  explicit Impl(GlDevice& device) : device_(device) { unshadowed_.Ensure(1); }

  void Render(const RenderView& view, std::span<const DrawItem> items,
              const SceneLighting& lighting, std::span<const float> bones, RenderStats& stats) {
    device_.Begin();
    // Other code may have bound its own program since the last view, so the first draw has to bind
    // again.
    current_ = nullptr;
    bool shadows = lighting.shadows.enabled && view.shadows && RenderQuality::Shadows();
    Frame frame = MakeFrame(view, lighting, shadows);
    Gather(view, items, frame, shadows, stats);
    device_.UploadInstances(instances_.data(), instances_.size() * sizeof(InstanceData));
    if (!bones.empty()) device_.UploadBones(bones);
    if (shadows) DrawShadows(frame, lighting.shadows, stats);
    // Set only after the shadow pass, which therefore never binds the map it is drawing into.
    frame.shadowTexture = shadows ? shadow_.Texture() : unshadowed_.Texture();
    // Follows the shadow pass, so that the draws below go to the view's own target and viewport.
    BindTarget(view, frame);
    for (const Batch& b : batches_)
      if (!IsBlended(b)) Draw(b, ShaderPass::Forward, frame, stats);
    // Outlines come after the bodies, whose depth then hides the parts of the hull behind them.
    bool outlines = RenderQuality::Outlines();
    for (const Batch& b : batches_)
      if (!IsBlended(b) && b.outline && outlines) Draw(b, ShaderPass::Outline, frame, stats);
    // Blended batches go last, over the finished opaque picture, in the order the batcher left
    // them.
    for (const Batch& b : batches_)
      if (IsBlended(b)) Draw(b, ShaderPass::Forward, frame, stats);
    // BindTarget leaves the scissor on for a view with windows; left enabled, it would clip
    // whatever draws next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }

 private:
  // What the camera sees, and with shadows what the light sees that could shade it.
  void Gather(const RenderView& view, std::span<const DrawItem> items, const Frame& frame,
              bool shadows, RenderStats& stats) {
    instances_.clear();
    batches_.clear();
    casters_.clear();
    seen_.clear();
    // One frustum for each window, or a single one for the whole view when there are no windows.
    for (const Rect& window : view.windows) seen_.emplace_back(frame.viewProjection, window);
    if (view.windows.empty()) seen_.emplace_back(frame.viewProjection);
    Vec3 viewer = view.view.Inverse().TransformPoint(Vec3{});
    BatchFilter filter{view.cullingMask, viewer, view.replacementShader, false};
    stats.culled += batcher_.Build(items, seen_, filter, instances_, batches_);
    for (const Batch& b : batches_) stats.instances += static_cast<int>(b.count);
    if (!shadows) return;
    // The light's instances join the camera's in the same array. They are left out of the culled
    // and instance counts, which describe only what the camera sees.
    filter.castersOnly = true;
    Frustum light(frame.lightViewProjection);
    batcher_.Build(items, {&light, 1}, filter, instances_, casters_);
  }

  // Also fills frame.viewport, so it must run before a forward draw sends the view uniforms. The
  // clear covers the whole viewport, and only the drawing after it is limited to the windows.
  void BindTarget(const RenderView& view, Frame& frame) {
    PixelRect rect = ToPixels(view.viewport, device_.BindTarget(view.target));
    frame.viewport[0] = static_cast<float>(rect.x), frame.viewport[1] = static_cast<float>(rect.y);
    frame.viewport[2] = static_cast<float>(rect.width);
    frame.viewport[3] = static_cast<float>(rect.height);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    Clear(view, rect);
    if (view.windows.empty()) return;
    PixelRect drawn = WindowsBounds(view.windows, rect);
    glEnable(GL_SCISSOR_TEST);
    glScissor(drawn.x, drawn.y, drawn.width, drawn.height);
  }

  // The pixels of the rectangle around the windows, a pixel wider on each side for rounding.
  static PixelRect WindowsBounds(const std::vector<Rect>& windows, const PixelRect& viewport) {
    // Starts inside out, so that the first window sets all four edges.
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (const Rect& w : windows) {
      x0 = std::min(x0, w.XMin()), y0 = std::min(y0, w.YMin());
      x1 = std::max(x1, w.XMax()), y1 = std::max(y1, w.YMax());
    }
    // Clamped because a window may reach past the viewport.
    auto at = [](float fraction, int size) {
      return static_cast<int>(std::floor(std::clamp(fraction, 0.0f, 1.0f) * size));
    };
    int left = std::max(at(x0, viewport.width) - 1, 0);
    int bottom = std::max(at(y0, viewport.height) - 1, 0);
    // The right edge is exclusive and was rounded down, so it needs one pixel for a partly covered
    // column and one for the margin. In a viewport 200 wide, a window from 0.25 to 0.5 gives left
    // 49, right 102 and a width of 53.
    int right = std::min(at(x1, viewport.width) + 2, viewport.width);
    int top = std::min(at(y1, viewport.height) + 2, viewport.height);
    return {viewport.x + left, viewport.y + bottom, std::max(right - left, 0),
            std::max(top - bottom, 0)};
  }

  Frame MakeFrame(const RenderView& view, const SceneLighting& l, bool shadows) {
    Frame f{};
    f.serial = ++serial_;
    f.view = view.view;
    f.viewProjection = view.projection * view.view;
    // The lighting stores the way the light travels; shading wants the opposite, from the surface
    // to the light.
    f.toLight = -l.direction.Normalized();
    f.lightColor = l.color;
    f.skyAmbient = l.skyAmbient;
    f.groundAmbient = l.groundAmbient;
    f.ramp[0] = l.rampThreshold, f.ramp[1] = l.rampSoftness, f.ramp[2] = l.diffuseShare;
    // At least 1, because the texel size below divides by it.
    int resolution = std::max(l.shadows.resolution, 1);
    f.shadow[0] = l.shadows.strength, f.shadow[1] = 1.0f / resolution;
    f.shadow[2] = l.shadows.depthBias;
    f.normalBias = l.shadows.normalBias;
    if (shadows)
      f.lightViewProjection = ShadowMap::FitLight(view.view, view.projection, l.direction,
                                                  l.shadows.distance, resolution);
    else
      f.shadow[0] = 0;
    return f;
  }

  void Clear(const RenderView& view, const PixelRect& rect) {
    if (view.clear == ClearMode::Nothing) return;
    // glClear obeys the depth mask, so a preceding draw without depth writes would otherwise keep
    // the depth buffer from being cleared.
    device_.SetDepth(true, true);
    // glClear ignores the viewport but obeys the scissor, which confines it to this camera's part
    // of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    Color c = view.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
            (view.clear == ClearMode::SolidColor ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
  }

  void DrawShadows(const Frame& frame, const ShadowSettings& settings, RenderStats& stats) {
    shadow_.Ensure(settings.resolution);
    shadow_.BeginCasting();
    Frame light = frame;
    // The light's pass has another uViewProjection, so it needs its own serial: a program used in
    // both passes must receive the uniforms again.
    light.serial = ++serial_;
    light.viewProjection = frame.lightViewProjection;
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (const Batch& b : casters_) Draw(b, ShaderPass::ShadowCaster, light, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  void Draw(const Batch& b, ShaderPass pass, const Frame& frame, RenderStats& stats) {
    GlProgram* program = device_.SceneProgram(*b.shader, pass, b.skinned);
    // Without a program for this pass the batch is skipped and not counted.
    if (!program) return;
    const GpuMesh& mesh = device_.Prepare(*b.mesh);
    if (program != current_) glUseProgram(program->Id()), current_ = program;
    if (program->viewSerial != frame.serial) {
      SetViewUniforms(*program, frame);
      program->viewSerial = frame.serial;
    }
    SetState(b, pass);
    BindProperties(*program, b);
    // A negative unit means there is nothing to bind for this sampler.
    int shadowUnit = program->SamplerUnit("uShadowMap");
    if (shadowUnit >= 0) device_.BindRawTexture(shadowUnit, frame.shadowTexture);
    int boneUnit = b.skinned ? program->SamplerUnit("uBones") : -1;
    if (boneUnit >= 0) device_.BindRawTexture(boneUnit, device_.BoneTexture());
    glBindVertexArray(mesh.vertexArray);
    // Turns the batch's first instance into a byte offset in the shared buffer. It follows the
    // vertex array's binding, since GL keeps attribute pointers in the bound array.
    device_.PointInstances(b.first * sizeof(InstanceData));
    IndexRange range = b.mesh->Submesh(b.submesh);
    // GL takes the start of the indices in bytes: a range starting at index 36 begins at byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.first * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
    // 36 indices drawn for 10 instances count as 120 triangles.
    int triangles = static_cast<int>(range.count / 3 * b.count);
    if (pass == ShaderPass::ShadowCaster) {
      ++stats.shadowDrawCalls;
      stats.shadowTriangles += triangles;
    } else {
      stats.triangles += triangles;
    }
  }

  // Only the forward pass uses the shader's own blend and depth settings; shadow casters and
  // outlines draw opaque, with depth test and writes on.
  void SetState(const Batch& b, ShaderPass pass) {
    if (pass == ShaderPass::Forward) {
      device_.SetBlend(b.shader->Blend());
      device_.SetDepth(b.shader->DepthTest(), b.shader->DepthWrite());
      device_.SetCull(b.shader->Cull(), b.mirrored);
      return;
    }
    device_.SetBlend(BlendMode::Opaque);
    device_.SetDepth(true, true);
    // The outline is the hull's inside: only its back faces show around the body.
    device_.SetCull(pass == ShaderPass::Outline ? CullMode::Front : b.shader->Cull(), b.mirrored);
  }

  static void SetViewUniforms(const GlProgram& p, const Frame& f) {
    SetMatrix(p, "uViewProjection", f.viewProjection);
    SetMatrix(p, "uView", f.view);
    SetMatrix(p, "uLightViewProjection", f.lightViewProjection);
    glUniform1f(p.Location("uNormalBias"), f.normalBias);
    glUniform3f(p.Location("uLightDirection"), f.toLight.x, f.toLight.y, f.toLight.z);
    SetColour3(p, "uLightColor", f.lightColor);
    SetColour3(p, "uSkyAmbient", f.skyAmbient);
    SetColour3(p, "uGroundAmbient", f.groundAmbient);
    glUniform3fv(p.Location("uRamp"), 1, f.ramp);
    glUniform4fv(p.Location("uViewport"), 1, f.viewport);
    glUniform3fv(p.Location("uShadow"), 1, f.shadow);
  }

  // Every property the shader declares: the override's value, else the material's, else the
  // shader's default. "_Color" travels with the instances instead.
  void BindProperties(const GlProgram& p, const Batch& b) {
    const MaterialProperties& values = b.material->Properties();
    for (const auto& property : b.shader->Properties()) {
      const PropertyValue* v = b.overrides ? b.overrides->Find(property.name) : nullptr;
      // A value of another type than the declared one counts as absent: a colour given for a float
      // property falls through to the next source. The branches below rely on this, as std::get
      // would throw on a wrong type.
      if (!v || v->index() != property.value.index()) v = values.Find(property.name);
      if (!v || v->index() != property.value.index()) v = &property.value;
      if (auto* f = std::get_if<float>(v)) {
        glUniform1f(p.Location(property.name), *f);
      } else if (auto* c = std::get_if<Color>(v)) {
        glUniform4f(p.Location(property.name), c->r, c->g, c->b, c->a);
      } else {
        int unit = p.SamplerUnit(property.name);
        const auto& texture = std::get<std::shared_ptr<const Texture>>(*v);
        // A null texture is drawn as white.
        if (unit >= 0) device_.BindTexture(unit, texture ? texture.get() : Textures::White().get());
      }
    }
  }

  GlDevice& device_;
  DrawBatcher batcher_;
  std::vector<InstanceData> instances_;
  std::vector<Batch> batches_, casters_;
  std::vector<Frustum> seen_;  // the view's, or one per window
  ShadowMap shadow_, unshadowed_;
  // Raised once for a view, and once more for its shadow pass.
  uint64_t serial_ = 0;
  GlProgram* current_ = nullptr;
};

Renderer::Renderer(GlContext& context)
    : context_(context),
      device_(std::make_unique<GlDevice>(context)),
      impl_(std::make_unique<Impl>(*device_)) {}

// GL objects can only be freed with their context current. Impl goes first because it holds a
// reference to the device.
Renderer::~Renderer() {
  context_.MakeCurrent();
  impl_.reset();
  device_.reset();
}

void Renderer::Render(const RenderView& view, std::span<const DrawItem> items,
                      const SceneLighting& lighting, std::span<const float> bones) {
  impl_->Render(view, items, lighting, bones, stats_);
}

Bitmap Renderer::ReadPixels(const RenderTexture* target) {
  device_->Begin();
  return device_->ReadPixels(target);
}

int Renderer::ScreenWidth() const { return context_.DrawableWidth(); }
int Renderer::ScreenHeight() const { return context_.DrawableHeight(); }

}  // namespace tl
