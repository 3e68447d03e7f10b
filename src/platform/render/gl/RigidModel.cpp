/*
 * Turns one rig's renderers into the draw items of a frame. The first Collect gathers the child
 * renderers, has SharedRig join them, and keeps the baked rig beside the list of renderers, entry
 * i of the list matching part i of the bake. Later calls compare the live renderers with the bake.
 * While they agree, the rig's bones go into the frame's shared buffer and the joined meshes are
 * drawn with them; otherwise the same renderers give one item per part and slot. Enabling,
 * disabling and destroying the object keep the registry of enabled rigs up to date.
 */
#include "platform/render/gl/RigidModel.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/render/gl/BlobShadow.h"
#include "platform/render/gl/EnabledList.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/MeshRenderer.h"

namespace tl {
namespace {

bool HasOverrides(const MeshRenderer& r) {
  for (int slot = 0; slot < r.MaterialCount(); ++slot)
    if (r.OverridesFor(slot)) return true;
  return false;
}

}  // namespace

void RigidModel::Describe(Fields<RigidModel>& f) {
  f.Field("lowDetailDistance", &RigidModel::lowDetailDistance);
  f.Field("shadowDistance", &RigidModel::shadowDistance);
}

std::vector<RigidModel*>& RigidModel::Registry() {
  return EnabledList<RigidModel, &RigidModel::registryIndex_>::All();
}

// The registry holds plain pointers, so the object has to leave it before its memory goes.
RigidModel::~RigidModel() { Unregister(); }

void RigidModel::WhenEnabled() { EnabledList<RigidModel, &RigidModel::registryIndex_>::Join(*this); }

void RigidModel::WhenDisabled() { Unregister(); }

void RigidModel::Unregister() { EnabledList<RigidModel, &RigidModel::registryIndex_>::Leave(*this); }

bool RigidModel::Collect(uint64_t serial, RigDetail detail, std::vector<DrawItem>& items,
                         std::vector<float>& bones) {
  // A successful bake is kept for the life of the object: children added later are not looked for.
  if (!baked_) {
    std::vector<MeshRenderer*> found = GetObject().GetComponentsInChildren<MeshRenderer>();
    std::vector<RigPartSource> sources;
    const Mat4& worldToRig = GetTransform().WorldToLocal();
    // Runs parallel to sources, so an index that SharedRig returns for a source also finds its
    // renderer.
    std::vector<MeshRenderer*> candidates;
    for (MeshRenderer* r : found) {
      // A part with its own values at this moment (a flash) keeps drawing itself.
      if (!r->IsActiveAndEnabled() || HasOverrides(*r)) continue;
      std::vector<std::shared_ptr<const Material>> materials;
      for (const AssetRef<Material>& m : r->materials) materials.push_back(m.Shared());
      candidates.push_back(r);
      // Part to world and then world to rig leaves the pose relative to the rig, so where the
      // model stands does not enter the bake.
      sources.push_back({r->mesh.Shared(), std::move(materials), r->GetObject().Layer(),
                         r->castShadows, worldToRig * r->GetTransform().LocalToWorld()});
    }
    std::vector<size_t> baked;
    baked_ = SharedRig(sources, baked);
    renderers_.clear();
    // Keeps bone order: if candidates 0, 2 and 3 were baked, renderers_[1] is candidate 2 and
    // drives bone 1.
    for (size_t i : baked) renderers_.emplace_back(candidates[i]);
    // Nothing could be baked now; the next frame tries again.
    if (!baked_) return false;
  }
  // Checked on each call, so a rig returns to its joined meshes without a new bake once its parts
  // match again.
  if (!PartsUnchanged()) {
    CollectParts(serial, detail, items);
    return true;
  }
  // A bone is 12 floats, three rows of four, so this is the index of the rig's first bone: 240
  // floats already there give 20. It must be read before WriteBones appends.
  auto base = static_cast<int>(bones.size() / 12);
  WriteBones(bones);
  const Mat4& model = GetTransform().LocalToWorld();
  // Shadows always come from the low-detail twins: the shadow map is too coarse to show more.
  int layer = baked_->layer;
  bool blob = false;
  for (const RigLook& look : baked_->looks) {
    bool casts = look.castShadows && detail.shadowMap;
    // One casting look is enough for the blob, and the rig lays a single one however many looks it
    // has.
    blob = blob || (look.castShadows && !detail.shadowMap);
    if (detail.low) {
      items.push_back({look.low.get(), look.material.get(), model, nullptr, layer, casts, 0, base});
      continue;
    }
    // The full mesh goes in with its shadow flag off, since the low twin pushed after it brings
    // the shadow.
    items.push_back({look.full.get(), look.material.get(), model, nullptr, layer, false, 0, base});
    if (casts)
      items.push_back({look.low.get(), look.material.get(), model, nullptr, layer, true, 0, base,
                       true});
  }
  if (blob) items.push_back(BlobShadowItem(model, baked_->footprint, layer));
  // A renderer destroyed since the bake gives null here and is passed over.
  for (const Ref<MeshRenderer>& r : renderers_)
    if (MeshRenderer* renderer = r.Get()) renderer->MarkDrawnBaked(serial);
  return true;
}

// Each part with its own mesh, materials and values, at the detail and shadow of the rig; a
// part taken off the rig's layer (a dissolve) no longer lays a blob.
void RigidModel::CollectParts(uint64_t serial, RigDetail detail,
                              std::vector<DrawItem>& items) const {
  bool blob = false;
  for (const Ref<MeshRenderer>& ref : renderers_) {
    MeshRenderer* r = ref.Get();
    if (!r || !r->IsActiveAndEnabled() || !r->GetMesh()) continue;
    const Mesh* full = r->GetMesh();
    // A mesh without a low-detail twin stands in for itself.
    const Mesh* low = full->LowDetail() ? full->LowDetail().get() : full;
    const Mat4& model = r->GetTransform().LocalToWorld();
    int layer = r->GetObject().Layer();
    bool casts = r->castShadows && detail.shadowMap;
    blob = blob || (r->castShadows && !detail.shadowMap && layer == baked_->layer);
    for (int slot = 0; slot < r->MaterialCount(); ++slot) {
      const Material* material = r->GetMaterial(slot);
      if (!material) continue;
      const MaterialProperties* overrides = r->OverridesFor(slot);
      // The twin may have fewer submeshes; slots past its end take the last one, so slot 3 on a
      // twin with two draws submesh 1.
      int lowSlot = std::min(slot, low->SubmeshCount() - 1);
      if (detail.low) {
        items.push_back({low, material, model, overrides, layer, casts, lowSlot});
        continue;
      }
      items.push_back({full, material, model, overrides, layer, false, slot});
      if (casts) items.push_back({low, material, model, overrides, layer, true, lowSlot, -1, true});
    }
    r->MarkDrawnBaked(serial);
  }
  if (blob) items.push_back(BlobShadowItem(GetTransform().LocalToWorld(), baked_->footprint,
                                           baked_->layer));
}

// Meshes and materials are compared by address, so an equal copy put in place of the baked one
// counts as a change.
bool RigidModel::PartsUnchanged() const {
  for (size_t i = 0; i < renderers_.size(); ++i) {
    const MeshRenderer* r = renderers_[i].Get();
    const RigPart& part = baked_->parts[i];
    // A hidden or removed part folds its bone to a point instead.
    if (!r || !r->IsActiveAndEnabled()) continue;
    // The material count is settled here, before the loop below indexes the baked list with the
    // live renderer's slots.
    if (r->GetMesh() != part.mesh.get() ||
        r->castShadows != part.castShadows || r->GetObject().Layer() != part.layer ||
        r->MaterialCount() != static_cast<int>(part.materials.size()))
      return false;
    if (HasOverrides(*r)) return false;
    for (int slot = 0; slot < r->MaterialCount(); ++slot)
      if (r->GetMaterial(slot) != part.materials[static_cast<size_t>(slot)].get()) return false;
  }
  return true;
}

// Each bone carries its part from where it was baked to where it is now, in the rig's space.
void RigidModel::WriteBones(std::vector<float>& bones) const {
  const Mat4& worldToRig = GetTransform().WorldToLocal();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    const MeshRenderer* r = renderers_[i].Get();
    if (!r || !r->IsActiveAndEnabled()) {
      // The zeros keep later bones at their own index. A zero matrix sends each vertex to the
      // rig's origin, which leaves triangles without area.
      bones.insert(bones.end(), 12, 0.0f);
      continue;
    }
    // Read from the right: out of the baked pose into the part's own space, out to the world, back
    // into the rig. A vertex at the centre of a part baked at x = 1 and now at x = 3 goes from 1
    // to 0 to 3.
    Mat4 bone = worldToRig * r->GetTransform().LocalToWorld() * baked_->parts[i].bindInverse;
    // The matrix is stored by columns but written row by row, as the skinned vertex shader reads
    // it.
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) bones.push_back(bone.m[column][row]);
  }
}

}  // namespace tl
