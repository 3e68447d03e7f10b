#pragma once
// Draws a rig of rigid parts (a character built of primitive meshes, one renderer a bone) as a
// few skinned meshes, so that a crowd of one model costs a handful of instanced draws instead of
// one per part. The parts are baked when first drawn: one mesh per look (shader and every
// property but the colour, which moves into the vertices), each vertex bound to its part.
// Far away, or beyond the nearest few, the rig draws its parts' low-detail twins; its shadow
// always comes from them. Farther still, or beyond a larger count, it casts no shadow into the
// shadow map but lays a blob shadow under itself.
// A part hidden after the bake folds to a point; one shown only after it draws itself. While
// any part differs from how it was baked (another mesh or material, overridden values such as a
// hit flash or a dissolve, another layer) the parts draw themselves as before, so nothing a
// behaviour does to a renderer is lost, though still at the rig's detail: a crowd being shot
// flashes and dissolves all the time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/RigDetail.h"
#include "platform/render/gl/RigidModelBake.h"

namespace tl {

class MeshRenderer;
template <class T>
class Fields;

class RigidModel : public Component {
 public:
  static void Describe(Fields<RigidModel>& f);
  template <class F>
  static void ForEachEnabled(F&& visit) {
    for (RigidModel* m : Registry())
      if (m->IsActiveAndEnabled()) visit(*m);
  }

  ~RigidModel() override;
  void WhenEnabled() override;
  void WhenDisabled() override;
  bool OnlyDraws() const override { return true; }

  // Appends this frame's items (and bones while baked), and marks the baked renderers as drawn
  // for `serial`; false, appending nothing, while nothing could be baked.
  bool Collect(uint64_t serial, RigDetail detail, std::vector<DrawItem>& items,
               std::vector<float>& bones);

  float lowDetailDistance = 24;  // metres from the camera
  float shadowDistance = 30;     // metres from the camera

 private:
  static std::vector<RigidModel*>& Registry();
  void Unregister();
  bool PartsUnchanged() const;
  void CollectParts(uint64_t serial, RigDetail detail, std::vector<DrawItem>& items) const;
  void WriteBones(std::vector<float>& bones) const;

  std::shared_ptr<const BakedRig> baked_;
  std::vector<Ref<MeshRenderer>> renderers_;  // one per baked part
  int registryIndex_ = -1;
};

}  // namespace tl
