#include "platform/render/gl/RigidModel.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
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
}

std::vector<RigidModel*>& RigidModel::Registry() {
  return EnabledList<RigidModel, &RigidModel::registryIndex_>::All();
}

RigidModel::~RigidModel() { Unregister(); }

void RigidModel::WhenEnabled() { EnabledList<RigidModel, &RigidModel::registryIndex_>::Join(*this); }

void RigidModel::WhenDisabled() { Unregister(); }

void RigidModel::Unregister() { EnabledList<RigidModel, &RigidModel::registryIndex_>::Leave(*this); }

bool RigidModel::Collect(uint64_t serial, bool lowDetail, std::vector<DrawItem>& items,
                         std::vector<float>& bones) {
  if (!baked_) {
    std::vector<MeshRenderer*> found = GetObject().GetComponentsInChildren<MeshRenderer>();
    std::vector<RigPartSource> sources;
    const Mat4& worldToRig = GetTransform().WorldToLocal();
    std::vector<MeshRenderer*> candidates;
    for (MeshRenderer* r : found) {
      // A part with its own values at this moment (a flash) keeps drawing itself.
      if (!r->IsActiveAndEnabled() || HasOverrides(*r)) continue;
      std::vector<std::shared_ptr<const Material>> materials;
      for (const AssetRef<Material>& m : r->materials) materials.push_back(m.Shared());
      candidates.push_back(r);
      sources.push_back({r->mesh.Shared(), std::move(materials), r->GetObject().Layer(),
                         r->castShadows, worldToRig * r->GetTransform().LocalToWorld()});
    }
    std::vector<size_t> baked;
    baked_ = SharedRig(sources, baked);
    renderers_.clear();
    for (size_t i : baked) renderers_.emplace_back(candidates[i]);
    // Nothing could be baked now; the next frame tries again.
    if (!baked_) return false;
  }
  if (!PartsUnchanged()) return false;
  auto base = static_cast<int>(bones.size() / 12);
  WriteBones(bones);
  const Mat4& model = GetTransform().LocalToWorld();
  // Shadows always come from the low-detail twins: the shadow map is too coarse to show more.
  for (const RigLook& look : baked_->looks) {
    int layer = baked_->layer;
    if (lowDetail) {
      items.push_back({look.low.get(), look.material.get(), model, nullptr, layer,
                       look.castShadows, 0, base});
      continue;
    }
    items.push_back({look.full.get(), look.material.get(), model, nullptr, layer, false, 0, base});
    if (look.castShadows)
      items.push_back({look.low.get(), look.material.get(), model, nullptr, layer, true, 0, base,
                       true});
  }
  for (const Ref<MeshRenderer>& r : renderers_)
    if (MeshRenderer* renderer = r.Get()) renderer->MarkDrawnBaked(serial);
  return true;
}

bool RigidModel::PartsUnchanged() const {
  for (size_t i = 0; i < renderers_.size(); ++i) {
    const MeshRenderer* r = renderers_[i].Get();
    const RigPart& part = baked_->parts[i];
    // A hidden or removed part folds its bone to a point instead.
    if (!r || !r->IsActiveAndEnabled()) continue;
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
      bones.insert(bones.end(), 12, 0.0f);
      continue;
    }
    Mat4 bone = worldToRig * r->GetTransform().LocalToWorld() * baked_->parts[i].bindInverse;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) bones.push_back(bone.m[column][row]);
  }
}

}  // namespace tl
