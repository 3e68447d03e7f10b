/*
 * Turns the effects of the ParticleSystemManager into draw items for one view: particles, then
 * trails, then sprites. Particle and trail geometry is built in scratch_ and moved into a pooled
 * Mesh, while sprites share one quad and differ by matrix and colour override. Items hold bare
 * pointers to meshes, materials and colours owned here, so they must be used before the next
 * Collect and while the drawer lives. Materials and textures loaded by path are cached across
 * calls.
 */
#include "platform/render/gl/ParticleDrawer.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/ParticleDrawGeometry.h"
#include "platform/render/gl/ParticleDrawTextures.h"
#include "platform/render/gl/RenderView.h"
#include "platform/render/gl/SpriteDraw.h"
#include "platform/render/gl/Texture.h"
#include "platform/render/gl/Textures.h"
#include "platform/render/gl/TrailDrawGeometry.h"
#include "platform/ui/gl/Sprite.h"

namespace tl {
namespace {

const Shader& ShaderOf(EffectBlend blend) {
  // Blends other than Additive are drawn as plain transparency.
  return blend == EffectBlend::Additive ? Shader::UnlitAdditive() : Shader::UnlitTransparent();
}

DrawItem ItemOf(const Mesh* mesh, const Material* material, const Mat4& model,
                const Component& owner) {
  DrawItem item;
  item.mesh = mesh;
  item.material = material;
  item.model = model;
  item.layer = owner.GetObject().Layer();
  item.castShadows = false;
  return item;
}

}  // namespace

ParticleDrawer::ParticleDrawer() = default;
ParticleDrawer::~ParticleDrawer() = default;

// Appends to `items` and leaves what is already there. Without a manager it adds nothing.
void ParticleDrawer::Collect(const RenderView& view, std::vector<DrawItem>& items) {
  // Frees the whole pool for reuse, so meshes named by items of an earlier Collect are about to be
  // overwritten.
  meshesUsed_ = 0;
  const ParticleSystemManager* effects = ParticleSystemManager::Find();
  if (!effects) return;
  ViewBasis basis = ViewBasis::Of(view);
  CollectParticles(*effects, basis, items);
  CollectTrails(*effects, basis, items);
  CollectSprites(*effects, basis, items);
}

void ParticleDrawer::CollectParticles(const ParticleSystemManager& effects, const ViewBasis& view,
                                      std::vector<DrawItem>& items) {
  effects.ForEachParticleSystem([&](const ParticleSystem& system) {
    if (system.ParticleCount() == 0) return;
    BuildParticleQuads(system, view, scratch_);
    const Mesh* mesh = TakeScratch();
    if (!mesh) return;
    // The built-in texture is passed as the fallback, so it is made even when the look names an
    // image that loads.
    Shared texture =
        TextureAt(system.look.texturePath, ParticleDrawTextures::Of(system.look.texture));
    const Material* material = MaterialFor(system.look.blend, texture, system.look.order);
    // The quads are already in world space, hence the identity matrix.
    items.push_back(ItemOf(mesh, material, Mat4::Identity(), system));
  });
}

void ParticleDrawer::CollectTrails(const ParticleSystemManager& effects, const ViewBasis& view,
                                   std::vector<DrawItem>& items) {
  effects.ForEachTrail([&](const TrailRenderer& trail) {
    BuildTrailStrip(trail, view, scratch_);
    const Mesh* mesh = TakeScratch();
    if (!mesh) return;
    Shared texture = TextureAt(trail.texturePath, ParticleDrawTextures::Of(trail.texture));
    items.push_back(ItemOf(mesh, MaterialFor(trail.blend, texture), Mat4::Identity(), trail));
  });
}

void ParticleDrawer::CollectSprites(const ParticleSystemManager& effects, const ViewBasis& view,
                                    std::vector<DrawItem>& items) {
  std::vector<const SpriteRenderer*> sprites;
  effects.ForEachSprite([&](const SpriteRenderer& s) { sprites.push_back(&s); });
  // Sized up front: the items keep pointers into it.
  spriteColors_.resize(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    const SpriteRenderer& s = *sprites[i];
    // The sets are reused between calls, so old values go first. Keeping the colour here and not
    // in the material lets sprites of different colours share one.
    spriteColors_[i].Clear();
    spriteColors_[i].SetColor("_Color", s.color);
    Shared texture = s.sprite.empty() ? Textures::White() : TextureAt(s.sprite, Textures::White());
    DrawItem item = ItemOf(SpriteDraw::UnitQuad().get(), MaterialFor(s.blend, texture),
                           SpriteDraw::ModelOf(s, view), s);
    item.overrides = &spriteColors_[i];
    items.push_back(item);
  }
}

// Moves scratch_ into the next pooled mesh, adding one when the pool is used up. Without indices
// it returns null and takes no mesh. Meshes are held by unique_ptr, so pointers handed out earlier
// survive the growth of the vector.
const Mesh* ParticleDrawer::TakeScratch() {
  if (scratch_.indices.empty()) return nullptr;
  if (meshesUsed_ == meshes_.size())
    meshes_.push_back(std::make_unique<Mesh>(MeshData{}, "Effect"));
  Mesh& mesh = *meshes_[meshesUsed_++];
  mesh.SetData(std::move(scratch_));
  // A moved-from object has unspecified contents; this gives the next builder an empty one.
  scratch_ = {};
  return &mesh;
}

const Material* ParticleDrawer::MaterialFor(EffectBlend blend, const Shared& texture, int order) {
  // Effects with the same blend, texture and order share a material. The key holds the bare
  // texture address, so the texture has to live as long as the entry; otherwise a new texture at
  // that address would find the old material.
  auto key = std::make_tuple(static_cast<int>(blend), texture.get(), order);
  auto it = materials_.find(key);
  if (it != materials_.end()) return it->second.get();
  auto material = std::make_unique<Material>(ShaderOf(blend), "Effect");
  material->SetTexture("_MainTex", texture);
  // The order shifts the material's own queue: a queue of 3000 with order 2 becomes 3002.
  material->SetRenderQueue(material->RenderQueue() + order);
  return materials_.emplace(key, std::move(material)).first->second.get();
}

// A PNG when there is one; else a sprite drawn from its shapes, like the interface's images.
ParticleDrawer::Shared ParticleDrawer::LoadImage(const std::string& path) {
  // The file test decides which type to load, so the PNG wins when a sprite exists at the same
  // path.
  if (std::filesystem::exists(Resources::ResourcesDir() + "/" + path + ".png"))
    return Assets::Load<Texture>(path);
  std::shared_ptr<const Sprite> sprite = Assets::Load<Sprite>(path);
  // The returned pointer shares ownership, so the texture outlives the local sprite.
  return sprite ? sprite->texture : nullptr;
}

ParticleDrawer::Shared ParticleDrawer::TextureAt(const std::string& path, const Shared& fallback) {
  if (path.empty()) return fallback;
  auto it = textures_.find(path);
  // A failed load is stored as null too, so a bad path is tried once and not on each frame. The
  // fallback is chosen per call and is not cached, because callers sharing a path may pass
  // different ones.
  if (it == textures_.end()) it = textures_.emplace(path, LoadImage(path)).first;
  return it->second ? it->second : fallback;
}

}  // namespace tl
