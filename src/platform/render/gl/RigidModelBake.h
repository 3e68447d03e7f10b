#pragma once
// Private: joins a rig's rigid parts into one skinned mesh per look, in full and low detail.
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/render/gl/BlobShadow.h"

namespace tl {

class Material;
class Mesh;

// A part as it was when baked: what it drew and where it sat in the rig's space.
struct RigPart {
  std::shared_ptr<const Mesh> mesh;
  std::vector<std::shared_ptr<const Material>> materials;  // per submesh slot
  int layer = 0;
  bool castShadows = true;
  Mat4 bindInverse;  // from the rig's space back into the part's
};

// Parts that share a shader and all values but "_Color" drawn as one mesh; the colours live in
// the vertices and the look's material is white.
struct RigLook {
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> full, low;
  bool castShadows = true;
};

struct BakedRig {
  std::vector<RigPart> parts;  // bone i is parts[i]
  std::vector<RigLook> looks;
  int layer = 0;
  BlobFootprint footprint;  // of the body as baked, for a blob shadow
};

// One entry per part: its mesh, materials, layer and shadow flag, and where it sits in the rig.
struct RigPartSource {
  std::shared_ptr<const Mesh> mesh;
  std::vector<std::shared_ptr<const Material>> materials;
  int layer;
  bool castShadows;
  Mat4 partToRig;
};

// Parts with a transparent slot or on another layer than the first are not baked: they draw
// themselves; `bakedSources` lists the others, bone by bone. Null when no part can be baked.
// The same parts (meshes, materials, layers, shadows; not their pose) bake into the same rig,
// so every copy of a model shares one set of meshes and a crowd draws instanced. The cache
// holds a rig while any model uses it.
std::shared_ptr<const BakedRig> SharedRig(std::span<const RigPartSource> sources,
                                          std::vector<size_t>& bakedSources);

}  // namespace tl
