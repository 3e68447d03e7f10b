#pragma once
// Draws the effect layer for one camera: particle systems, trails and sprites, as draw items
// that go through the renderer with the scene's own, so they are culled by layer and sorted
// with other blended draws. The items point at meshes, materials and overrides this drawer
// owns; they stay valid until its next Collect.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/ParticleLook.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/MaterialProperties.h"

namespace tl {

class Material;
class Mesh;
class ParticleSystemManager;
class Texture;
struct RenderView;
struct ViewBasis;

class ParticleDrawer {
 public:
  ParticleDrawer();
  ~ParticleDrawer();
  ParticleDrawer(const ParticleDrawer&) = delete;
  ParticleDrawer& operator=(const ParticleDrawer&) = delete;

  // Appends what the current engine's effects show to this camera.
  void Collect(const RenderView& view, std::vector<DrawItem>& items);

 private:
  using Shared = std::shared_ptr<const Texture>;

  void CollectParticles(const ParticleSystemManager& effects, const ViewBasis& view,
                        std::vector<DrawItem>& items);
  void CollectTrails(const ParticleSystemManager& effects, const ViewBasis& view,
                     std::vector<DrawItem>& items);
  void CollectSprites(const ParticleSystemManager& effects, const ViewBasis& view,
                      std::vector<DrawItem>& items);
  // A pooled mesh holding the scratch geometry, or null when there is none.
  const Mesh* TakeScratch();
  // `order` lifts the draw above blended draws of lower orders.
  const Material* MaterialFor(EffectBlend blend, const Shared& texture, int order = 0);
  // An image under the resources folder, else `fallback`; a missing file is reported once.
  Shared TextureAt(const std::string& path, const Shared& fallback);
  static Shared LoadImage(const std::string& path);

  MeshData scratch_;
  std::vector<std::unique_ptr<Mesh>> meshes_;
  size_t meshesUsed_ = 0;
  std::map<std::tuple<int, const Texture*, int>, std::unique_ptr<Material>> materials_;
  std::map<std::string, Shared> textures_;  // null where the file did not load
  std::vector<MaterialProperties> spriteColors_;
};

}  // namespace tl
