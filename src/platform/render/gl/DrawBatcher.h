#pragma once
// Private: turns draw items into instanced batches. Items that share mesh, material, shader and
// overrides become one draw; each instance carries its matrix and "_Color", so overrides that
// change only the colour (a hit flash) do not break a batch.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/Frustum.h"

namespace tl {

class Shader;

struct InstanceData {
  float model[16];
  float color[4];
  float boneBase;  // skinned meshes only
};

struct Batch {
  const Mesh* mesh;
  int submesh;
  const Material* material;
  const Shader* shader;
  const MaterialProperties* overrides;  // null unless they set more than the colour
  int queue;
  bool mirrored;
  bool outline;
  bool skinned;
  uint32_t first, count;  // instances
};

struct BatchFilter {
  uint32_t cullingMask;
  Vec3 viewer;
  const Shader* replacement;
  bool castersOnly;
};

class DrawBatcher {
 public:
  // Appends the batches of what any of the frusta sees, opaque ones first, then transparent ones
  // back to front; their instances go to `instances`. Returns how many items were culled.
  int Build(std::span<const DrawItem> items, std::span<const Frustum> frusta,
            const BatchFilter& filter, std::vector<InstanceData>& instances,
            std::vector<Batch>& batches);

 private:
  struct Candidate {
    const DrawItem* item;
    const Shader* shader;
    const MaterialProperties* overrides;
    Color color;
    int queue;
    bool mirrored;
    bool outline;
    float distance;
  };
  static bool Accept(const DrawItem& item, std::span<const Frustum> frusta,
                     const BatchFilter& filter);
  static bool SameBatch(const Candidate& a, const Candidate& b);

  std::vector<Candidate> candidates_;
};

}  // namespace tl
