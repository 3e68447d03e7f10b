#pragma once
// Draws the frame: every enabled camera in depth order over the scene's mesh renderers, then the
// overlay (the interface), then shows it. The app keeps Screen's size in step with the window,
// since screen cameras take their aspect from it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/RenderView.h"
#include "platform/ui/gl/CanvasDrawer.h"

namespace tl {

class Camera;
class ParticleDrawer;
class GlContext;
class RenderTexture;
class Renderer;
class RigidModel;
class UiRenderer;

class RenderSystem : public EngineSystem {
 public:
  // Adds what a camera sees besides the mesh renderers (particles, trails, sprites).
  using ItemSource = std::function<void(const RenderView& view, std::vector<DrawItem>& items)>;

  // Raised before each camera draws, also cameras drawn by hand (a reflection camera hooks in
  // here). It exists headless too, so subscribers need no renderer.
  static Event<Camera&>& BeforeCameraRender();

  explicit RenderSystem(GlContext& context);
  ~RenderSystem() override;

  void Present() override;
  bool Draws() const override { return true; }
  // Everything Present does except showing the frame, so that it can be read back.
  void DrawFrame();
  // Draws one camera now, also a disabled one.
  void Render(Camera& camera);
  void AddItemSource(ItemSource source) { sources_.push_back(std::move(source)); }
  // Drawn over the interface's canvases (the debug overlay).
  void SetOverlay(std::function<void(UiRenderer&)> draw) { overlay_ = std::move(draw); }
  // Saved as PNG once the next frame is drawn.
  void RequestScreenshot(std::string path) { screenshot_ = std::move(path); }

  // How many of the nearest rigs draw in full detail and cast into the shadow map (the others
  // lay blob shadows), each within the rig's own distance.
  static constexpr int kFullDetailRigs = 12, kShadowMapRigs = 24;
  void SetRigBudget(int fullDetail, int shadowMap) {
    fullDetailRigs_ = fullDetail;
    shadowMapRigs_ = shadowMap;
  }

  Renderer& GetRenderer() { return *renderer_; }
  UiRenderer& Ui() { return *ui_; }

 private:
  bool ViewOf(const Camera& camera, RenderView& view, std::shared_ptr<RenderTexture>& target);
  void Gather(const RenderView& view);
  void GatherRigs(const RenderView& view);

  struct RigByDistance {
    RigidModel* rig;
    float distance;
  };

  GlContext& context_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<ParticleDrawer> effects_;
  CanvasDrawer canvases_;
  std::vector<ItemSource> sources_;
  std::function<void(UiRenderer&)> overlay_;
  std::string screenshot_;
  std::vector<DrawItem> items_;
  std::vector<float> bones_;
  std::vector<RigByDistance> rigs_;
  uint64_t gatherSerial_ = 0;
  int fullDetailRigs_ = kFullDetailRigs, shadowMapRigs_ = kShadowMapRigs;
  std::vector<std::string> reported_;
};

}  // namespace tl
