#pragma once
// Draws a mesh where its object stands, on its object's layer, with one material per submesh.
// Property overrides let one renderer differ (a hit flash, a dissolve) without its own material.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/render/gl/MaterialProperties.h"

namespace tl {

class Mesh;
class Material;
template <class T>
class Fields;

class MeshRenderer : public Component {
 public:
  static void Describe(Fields<MeshRenderer>& f);
  // Every enabled renderer on an active object, in the order they were enabled.
  template <class F>
  static void ForEachEnabled(F&& visit) {
    for (MeshRenderer* r : Registry())
      if (r->IsActiveAndEnabled()) visit(*r);
  }

  ~MeshRenderer() override;
  void WhenEnabled() override;
  void WhenDisabled() override;
  bool OnlyDraws() const override { return true; }

  const Mesh* GetMesh() const { return mesh.Get(); }
  void SetMesh(std::shared_ptr<const Mesh> value);
  int MaterialCount() const { return static_cast<int>(materials.size()); }
  // Null past the last slot.
  const Material* GetMaterial(int index = 0) const;
  // Slots up to `index` are added as needed.
  void SetMaterial(std::shared_ptr<const Material> value, int index = 0);

  // For one material slot, or for all of them with -1 (the slot's own values win). An empty set
  // removes the overrides.
  void SetPropertyOverrides(const MaterialProperties& values, int materialIndex = -1);
  // False, leaving `out` empty, when there are none.
  bool GetPropertyOverrides(MaterialProperties& out, int materialIndex = -1) const;
  // What a slot draws with: null when nothing is overridden.
  const MaterialProperties* OverridesFor(int materialIndex) const;

  // A RigidModel that drew this renderer's mesh inside its own marks it for that gather.
  void MarkDrawnBaked(uint64_t serial) { drawnBaked_ = serial; }
  bool DrawnBaked(uint64_t serial) const { return drawnBaked_ == serial; }

  AssetRef<Mesh> mesh;
  std::vector<AssetRef<Material>> materials;
  bool castShadows = true;

 private:
  static std::vector<MeshRenderer*>& Registry();
  void Unregister();
  void Merge(size_t slot);

  MaterialProperties whole_;
  std::vector<MaterialProperties> slots_;   // as set, per slot
  std::vector<MaterialProperties> merged_;  // the whole renderer's under each slot's
  int registryIndex_ = -1;
  uint64_t drawnBaked_ = 0;
};

}  // namespace tl
