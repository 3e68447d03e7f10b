/*
 * Keeps enabled renderers in a shared list and works out which property overrides a slot draws
 * with. SetPropertyOverrides stores the values as given and rebuilds the merged sets, so that
 * OverridesFor only has to look one up. slots_ and merged_ grow together and must keep the same
 * length.
 */
#include "platform/render/gl/MeshRenderer.h"

#include "platform/data/TypeInfo.h"
#include "platform/render/gl/EnabledList.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"

namespace tl {

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
  f.Field("mesh", &MeshRenderer::mesh)
      .Field("materials", &MeshRenderer::materials)
      .Field("castShadows", &MeshRenderer::castShadows);
}

std::vector<MeshRenderer*>& MeshRenderer::Registry() {
  return EnabledList<MeshRenderer, &MeshRenderer::registryIndex_>::All();
}

// The registry holds bare pointers, so the renderer has to be out of it before its memory goes.
MeshRenderer::~MeshRenderer() { Unregister(); }

void MeshRenderer::WhenEnabled() { EnabledList<MeshRenderer, &MeshRenderer::registryIndex_>::Join(*this); }

void MeshRenderer::WhenDisabled() { Unregister(); }

void MeshRenderer::Unregister() { EnabledList<MeshRenderer, &MeshRenderer::registryIndex_>::Leave(*this); }

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> value) {
  mesh = AssetRef<Mesh>("", std::move(value));
}

const Material* MeshRenderer::GetMaterial(int index) const {
  return index >= 0 && index < MaterialCount() ? materials[static_cast<size_t>(index)].Get()
                                               : nullptr;
}

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> value, int index) {
  if (index < 0) return;
  // Setting slot 2 of a renderer with one material leaves slot 1 with a default reference.
  if (index >= MaterialCount()) materials.resize(static_cast<size_t>(index) + 1);
  materials[static_cast<size_t>(index)] = AssetRef<Material>("", std::move(value));
}

void MeshRenderer::SetPropertyOverrides(const MaterialProperties& values, int materialIndex) {
  if (materialIndex < 0) {
    whole_ = values;
    // Merged sets contain a copy of whole_, so a change to it has to be carried into them.
    for (size_t i = 0; i < slots_.size(); ++i) Merge(i);
    return;
  }
  auto slot = static_cast<size_t>(materialIndex);
  if (slot >= slots_.size()) {
    slots_.resize(slot + 1);
    merged_.resize(slot + 1);
  }
  slots_[slot] = values;
  Merge(slot);
}

bool MeshRenderer::GetPropertyOverrides(MaterialProperties& out, int materialIndex) const {
  bool whole = materialIndex < 0;
  // A negative index wraps to a huge number here; the test of `whole` comes first and keeps it
  // from being used.
  auto slot = static_cast<size_t>(materialIndex);
  out = whole ? whole_ : (slot < slots_.size() ? slots_[slot] : MaterialProperties{});
  return !out.Empty();
}

// The pointer aims into this renderer, and a later SetPropertyOverrides can change what it points
// to or move it.
const MaterialProperties* MeshRenderer::OverridesFor(int materialIndex) const {
  auto slot = static_cast<size_t>(materialIndex);
  if (materialIndex >= 0 && slot < merged_.size() && !merged_[slot].Empty()) return &merged_[slot];
  return whole_.Empty() ? nullptr : &whole_;
}

void MeshRenderer::Merge(size_t slot) {
  // An empty merged set is the sign for OverridesFor to fall back to whole_.
  if (slots_[slot].Empty()) {
    merged_[slot].Clear();
    return;
  }
  // Set replaces a name copied from whole_, which is how the slot wins: red and a glow of 1 under
  // a slot's blue give blue and a glow of 1.
  merged_[slot] = whole_;
  for (const auto& e : slots_[slot].Entries()) merged_[slot].Set(e.name, e.value);
}

}  // namespace tl
