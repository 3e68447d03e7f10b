/*
 * Joins the parts of a rig into one mesh per look and shares the result between rigs made of the
 * same parts. SharedRig writes the sources into a key, picks the parts that can be baked, and
 * calls BakeRig only if no living rig is cached under that key. BakeRig copies each slot of each
 * part into the rig's space, with its colour and bone number in the vertices, and appends it to
 * the full and low meshes of the look it fits. The cache is a static map without a lock, so calls
 * must not overlap.
 */
#include "platform/render/gl/RigidModelBake.h"

#include <algorithm>
#include <map>
#include <string>
#include <variant>

#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/Shader.h"

namespace tl {
namespace {

// The material's own colour wins, then the shader's default, then white, which also covers a
// default that is not a colour.
Color BaseColour(const Material& material) {
  if (material.HasColor("_Color")) return material.GetColor("_Color");
  const PropertyValue* v = material.GetShader().Default("_Color");
  const Color* c = v ? std::get_if<Color>(v) : nullptr;
  return c ? *c : Color::White();
}

bool SameLook(const Material& a, const Material& b) {
  if (&a.GetShader() != &b.GetShader() || a.RenderQueue() != b.RenderQueue()) return false;
  auto others = [](const Material& m) {
    std::vector<const MaterialProperties::Entry*> out;
    for (const auto& e : m.Properties().Entries())
      if (e.name != "_Color") out.push_back(&e);
    return out;
  };
  auto ea = others(a), eb = others(b);
  // With equal counts, finding each of a's entries in b is enough, whatever their order. A value
  // set on one material and left to the shader's default on the other makes two looks.
  if (ea.size() != eb.size()) return false;
  for (const auto* e : ea) {
    const PropertyValue* v = b.Properties().Find(e->name);
    if (!v || !(*v == e->value)) return false;
  }
  return true;
}

bool Bakeable(const RigPartSource& s, int layer) {
  if (!s.mesh || s.mesh->Data().indices.empty() || s.layer != layer) return false;
  // An empty slot does not keep a part out, as BakeRig skips it; a single transparent slot does.
  for (const auto& m : s.materials)
    if (m && m->RenderQueue() >= render_queue::kTransparentFrom) return false;
  return true;
}

// One slot of a part in the rig's space, coloured by its material and bound to `bone`.
MeshData Piece(const Mesh& mesh, int slot, const Material& material, uint16_t bone,
               const Mat4& partToRig) {
  const MeshData& data = mesh.Data();
  IndexRange range = mesh.Submesh(slot);
  MeshData piece;
  // All vertices are copied, even those this slot does not use, so the indices can be taken over
  // without renumbering.
  piece.positions = data.positions;
  piece.normals = data.normals;
  piece.uvs = data.uvs;
  // Worked out on the part alone: parts that touch must not bend each other's outline.
  piece.hullNormals = data.SmoothNormalsByPosition();
  Color tint = BaseColour(material);
  piece.colors.resize(data.VertexCount(), tint);
  // Vertex colours the mesh already has are multiplied by the tint: 0.5 under a tint of 0.8
  // becomes 0.4. Without them the plain tint stays.
  for (size_t i = 0; i < data.colors.size(); ++i) piece.colors[i] = data.colors[i] * tint;
  piece.bones.assign(data.VertexCount(), bone);
  piece.indices.assign(data.indices.begin() + range.first,
                       data.indices.begin() + range.first + range.count);
  piece.Transform(partToRig);
  return piece;
}

// The material that opened the look is the one later slots are compared with. The pointer is
// borrowed from the sources, which must outlive the builder.
struct LookBuilder {
  const Material* first;
  bool castShadows;
  MeshData full, low;
};

std::vector<size_t> BakeableParts(std::span<const RigPartSource> sources) {
  std::vector<size_t> parts;
  // Until a part is accepted, each is tested against its own layer, so the first bakeable one sets
  // the layer. An empty mesh on layer 5 followed by parts on layers 3, 5 and 3 gives indices 1 and
  // 3.
  for (size_t i = 0; i < sources.size(); ++i)
    if (Bakeable(sources[i], parts.empty() ? sources[i].layer : sources[parts[0]].layer))
      parts.push_back(i);
  return parts;
}

// On the rig's origin, where a model stands, under the middle of the body and as wide as its
// widest side in the baked pose.
BlobFootprint Footprint(const std::vector<LookBuilder>& builders) {
  Vec3 min, max;
  bool any = false;
  for (const LookBuilder& b : builders)
    for (const Vec3& p : b.full.positions) {
      min = any ? Vec3::Min(min, p) : p;
      max = any ? Vec3::Max(max, p) : p;
      any = true;
    }
  if (!any) return {};
  Vec3 size = max - min;
  // A body from -1 to 3 in x and 0 to 2 in z gets its centre at (1, 0, 1) and a size of 0.6 * 4 =
  // 2.4.
  return {{(min.x + max.x) / 2, 0, (min.z + max.z) / 2}, std::max(size.x, size.z) * 0.6f};
}

std::shared_ptr<const BakedRig> BakeRig(std::span<const RigPartSource> sources,
                                        const std::vector<size_t>& parts) {
  auto rig = std::make_shared<BakedRig>();
  rig->layer = sources[parts.front()].layer;
  std::vector<LookBuilder> builders;
  for (size_t i : parts) {
    const RigPartSource& s = sources[i];
    // The part is pushed only after its slots, so the count so far is its own index, and all its
    // slots share that bone.
    auto bone = static_cast<uint16_t>(rig->parts.size());
    const Mesh& low = s.mesh->LowDetail() ? *s.mesh->LowDetail() : *s.mesh;
    for (int slot = 0; slot < static_cast<int>(s.materials.size()); ++slot) {
      const Material* material = s.materials[static_cast<size_t>(slot)].get();
      if (!material) continue;
      auto look = std::find_if(builders.begin(), builders.end(), [&](const LookBuilder& b) {
        return b.castShadows == s.castShadows && SameLook(*b.first, *material);
      });
      if (look == builders.end())
        look = builders.insert(builders.end(), {material, s.castShadows, {}, {}});
      look->full.Append(Piece(*s.mesh, slot, *material, bone, s.partToRig));
      look->low.Append(Piece(low, std::min(slot, low.SubmeshCount() - 1), *material, bone,
                             s.partToRig));
    }
    // Pushed even if each slot was empty, so that parts stay in step with the caller's list of
    // baked sources.
    rig->parts.push_back({s.mesh, s.materials, s.layer, s.castShadows, s.partToRig.Inverse()});
  }
  // Has to come before the loop below, which moves the vertices out of the builders.
  rig->footprint = Footprint(builders);
  for (LookBuilder& b : builders) {
    // Works on a copy, so the source material keeps its colour. White is needed because the
    // vertices already hold the colour and it would be multiplied in twice.
    auto material = std::make_shared<Material>(*b.first);
    material->SetName(b.first->Name() + " (baked)");
    material->SetColor("_Color", Color::White());
    rig->looks.push_back({material, std::make_shared<Mesh>(std::move(b.full), "Baked rig"),
                          std::make_shared<Mesh>(std::move(b.low), "Baked rig, low detail"),
                          b.castShadows});
  }
  return rig;
}

}  // namespace

std::shared_ptr<const BakedRig> SharedRig(std::span<const RigPartSource> sources,
                                          std::vector<size_t>& bakedSources) {
  static std::map<std::string, std::weak_ptr<const BakedRig>> cache;
  std::string key;
  auto add = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  for (const RigPartSource& s : sources) {
    // The material count marks where one part's list ends, so lists of different lengths cannot
    // run together in the key.
    add(s.mesh.get()), add(s.layer), add(s.castShadows), add(s.materials.size());
    for (const auto& m : s.materials) add(m.get());
  }
  // Which parts take part follows from the sources alone, so it matches the cached bake's.
  bakedSources = BakeableParts(sources);
  if (bakedSources.empty()) return nullptr;
  // A new key makes an empty entry, and an entry whose rig is gone locks to null as well; both
  // lead to a bake stored in that same entry.
  std::weak_ptr<const BakedRig>& slot = cache[key];
  std::shared_ptr<const BakedRig> rig = slot.lock();
  if (!rig) slot = rig = BakeRig(sources, bakedSources);
  return rig;
}

}  // namespace tl
