/*
 * Turns cameras into draw calls: for each one it fills a RenderView, gathers draw items and a bone
 * palette into vectors reused from camera to camera, and hands them to the renderer. Rigs are
 * collected before mesh renderers, because the two share a serial that tells whether a mesh
 * renderer was already drawn baked in this gather. Cameras with overInterface set draw after the
 * canvases, and the overlay comes last.
 */
#include "platform/render/gl/RenderSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/gl/ParticleDrawer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/DirectionalLight.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/render/gl/RigidModel.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/gl/UiRenderer.h"

namespace tl {
namespace {

ClearMode ToClearMode(CameraClear clear) {
  switch (clear) {
    case CameraClear::Color:
      return ClearMode::SolidColor;
    case CameraClear::DepthOnly:
      return ClearMode::DepthOnly;
    case CameraClear::Nothing:
      return ClearMode::Nothing;
  }
  // Reached only by a value outside the enum.
  return ClearMode::SolidColor;
}

}  // namespace

Event<Camera&>& RenderSystem::BeforeCameraRender() {
  static Event<Camera&> event;
  return event;
}

RenderSystem::RenderSystem(GlContext& context)
    : context_(context),
      renderer_(std::make_unique<Renderer>(context)),
      ui_(std::make_unique<UiRenderer>(*renderer_)),
      effects_(std::make_unique<ParticleDrawer>()) {}

// Defined here, where the types held by the unique_ptr members are complete.
RenderSystem::~RenderSystem() = default;

void RenderSystem::Present() {
  DrawFrame();
  // Read before the swap, since the back buffer's content is undefined after it. Clearing the path
  // makes one request save one frame.
  if (!screenshot_.empty()) {
    renderer_->ReadPixels().SavePng(screenshot_);
    screenshot_.clear();
  }
  context_.SwapBuffers();
}

void RenderSystem::DrawFrame() {
  renderer_->ResetStats();
  std::vector<Camera*> cameras = Camera::AllByDepth();
  if (cameras.empty()) {
    // Nothing would overwrite the last frame's pixels.
    RenderView blank;
    blank.clearColor = Color::Black();
    renderer_->Render(blank, {});
  }
  for (Camera* camera : cameras)
    if (!camera->overInterface) Render(*camera);
  ui_->Begin();
  canvases_.DrawCanvases(*ui_);
  ui_->End();
  for (Camera* camera : cameras)
    if (camera->overInterface) Render(*camera);
  if (!overlay_) return;
  ui_->Begin();
  overlay_(*ui_);
  ui_->End();
}

void RenderSystem::Render(Camera& camera) {
  // Raised before the view is built, so what a handler changes on the camera still counts. A
  // handler may draw another camera here, as items_ and bones_ are filled only after it returns.
  BeforeCameraRender().Invoke(camera);
  RenderView view;
  std::shared_ptr<RenderTexture> target;  // held while drawing
  if (!ViewOf(camera, view, target)) return;
  Gather(view);
  const DirectionalLight* light = DirectionalLight::Active();
  renderer_->Render(view, items_, light ? light->Lighting() : SceneLighting{}, bones_);
}

// False only when the target is gone, which skips the camera instead of drawing it to the screen.
// An unknown replacement shader is reported, and the view then draws with the materials' own
// shaders.
bool RenderSystem::ViewOf(const Camera& camera, RenderView& view,
                          std::shared_ptr<RenderTexture>& target) {
  // The message text is the key, so a lasting problem is logged once per camera name and not each
  // frame.
  auto reportOnce = [this](std::string message) {
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
    Log::Warning("{}", message);
    reported_.push_back(std::move(message));
  };
  const std::string& name = camera.GetObject().Name();
  if (camera.target.id != 0 && !(target = RenderTexture::Find(camera.target.id))) {
    reportOnce("Camera " + name + " draws into a render texture that no longer exists");
    return false;
  }
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  view.cullingMask = camera.cullingMask;
  view.clear = ToClearMode(camera.clear);
  view.clearColor = camera.clearColor;
  view.viewport = camera.viewport;
  view.target = target.get();
  view.shadows = camera.drawShadows;
  view.effects = camera.drawEffects;
  view.fullDetailRigs = camera.fullDetailRigs;
  view.windows = camera.windows;
  if (!camera.replacementShader.empty()) {
    view.replacementShader = Shader::Find(camera.replacementShader);
    if (!view.replacementShader)
      reportOnce("Camera " + name + " has an unknown replacement shader " +
                 camera.replacementShader);
  }
  return true;
}

void RenderSystem::Gather(const RenderView& view) {
  items_.clear();
  bones_.clear();
  // Must change before GatherRigs: the rigs receive this serial, and DrawnBaked below is asked
  // with the same one.
  ++gatherSerial_;
  GatherRigs(view);
  MeshRenderer::ForEachEnabled([this](const MeshRenderer& r) {
    const Mesh* mesh = r.GetMesh();
    if (!mesh || r.DrawnBaked(gatherSerial_)) return;
    const Mat4& model = r.GetTransform().LocalToWorld();
    int layer = r.GetObject().Layer();
    // A slot without a material adds no item, and the others keep their own slot number.
    for (int slot = 0; slot < r.MaterialCount(); ++slot)
      if (const Material* material = r.GetMaterial(slot))
        items_.push_back({mesh, material, model, r.OverridesFor(slot), layer, r.castShadows, slot});
  });
  // A view without effects skips the added item sources too.
  if (!view.effects) return;
  effects_->Collect(view, items_);
  for (const ItemSource& source : sources_) source(view, items_);
}

// Nearest first, so that the budget of full detail and shadow casting goes to the rigs that
// show it.
void RenderSystem::GatherRigs(const RenderView& view) {
  // The view matrix takes world to camera, so its inverse takes the origin to the viewer's place.
  Vec3 viewer = view.view.Inverse().TransformPoint(Vec3{});
  rigs_.clear();
  RigidModel::ForEachEnabled([&](RigidModel& rig) {
    rigs_.push_back({&rig, Vec3::Distance(rig.GetTransform().Position(), viewer)});
  });
  std::sort(rigs_.begin(), rigs_.end(),
            [](const RigByDistance& a, const RigByDistance& b) { return a.distance < b.distance; });
  const DirectionalLight* light = DirectionalLight::Active();
  bool shadows =
      view.shadows && RenderQuality::Shadows() && light && light->Lighting().shadows.enabled;
  // A camera may ask for less detail than the system gives (the puddle mirror asks for none).
  RigBudget budget(std::min(fullDetailRigs_, view.fullDetailRigs), shadowMapRigs_, shadows);
  for (const RigByDistance& r : rigs_) {
    RigDetail detail =
        budget.Choose(r.distance, r.rig->lowDetailDistance, r.rig->shadowDistance);
    // A rig whose Collect returns false spends nothing, which leaves its share to rigs farther
    // away.
    if (r.rig->Collect(gatherSerial_, detail, items_, bones_)) budget.Drawn(detail);
  }
}

}  // namespace tl
