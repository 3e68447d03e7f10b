/*
 * Turns draw items into instanced batches for one pass. Build drops what Accept or the caster
 * filter refuses, notes for each remaining item what its draw depends on, and sorts these
 * candidates so that matching ones become neighbours. One walk over them then appends an instance
 * each and opens a new batch wherever SameBatch sees a change. The candidate list is a member
 * reused between calls, so one batcher must not build on two threads at once.
 */
#include "platform/render/gl/DrawBatcher.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/RenderView.h"

namespace tl {
namespace {

// The longest of the three axes: scales 1, 3 and 2 give 3. A bounding sphere grown by it still
// encloses the mesh when the scale is uneven.
float MaxScale(const Mat4& m) {
  auto length = [&](int c) { return Vec3{m.m[c][0], m.m[c][1], m.m[c][2]}.Length(); };
  return std::max({length(0), length(1), length(2)});
}

// True for an odd number of flipped axes: scale (-1, 1, 1) mirrors, (-1, -1, 1) does not.
// Mirroring reverses the triangles' winding, so such items cannot share a draw with unmirrored
// ones.
bool Mirrors(const Mat4& m) {
  Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]},
      z{m.m[2][0], m.m[2][1], m.m[2][2]};
  return Vec3::Dot(Vec3::Cross(x, y), z) < 0;
}

// The override wins, then the material, then the shader's default.
template <class T>
const T* Resolve(std::string_view name, const MaterialProperties* overrides,
                 const Material& material, const Shader& shader) {
  // A value of another type than T counts as absent, and the search goes on to the next level.
  if (overrides)
    if (const PropertyValue* v = overrides->Find(name))
      if (auto* t = std::get_if<T>(v)) return t;
  if (const PropertyValue* v = material.Properties().Find(name))
    if (auto* t = std::get_if<T>(v)) return t;
  if (const PropertyValue* v = shader.Default(name)) return std::get_if<T>(v);
  return nullptr;
}

bool OnlyColour(const MaterialProperties& overrides) {
  for (const auto& e : overrides.Entries())
    if (e.name != "_Color") return false;
  return true;
}

// What the items of one draw must share. The queue comes first so that sorting by this key keeps
// the queue order; the pointers have no meaningful order and only bring equal ones together.
auto OpaqueKey(const auto& c) {
  return std::make_tuple(c.queue, c.shader->Id(), c.item->material, c.overrides, c.item->mesh,
                         c.item->submesh, c.mirrored);
}

}  // namespace

// The box matters for flat things such as ground tiles, whose sphere reaches far above them
// (a mirror's view clipped at the water keeps none of them). A rig's parts swing out of the box
// they were baked in, so its items keep the roomier sphere alone.
bool DrawBatcher::Accept(const DrawItem& item, std::span<const Frustum> frusta,
                         const BatchFilter& filter) {
  if (!item.mesh || !item.material || item.mesh->Data().indices.empty()) return false;
  if (item.layer < 0 || item.layer >= Layers::kCount) return false;
  if ((Layers::Bit(item.layer) & filter.cullingMask) == 0) return false;
  Vec3 centre = item.model.TransformPoint(item.mesh->Bounds().Center());
  float radius = item.mesh->BoundingRadius() * MaxScale(item.model);
  bool boxed = item.boneBase < 0;
  for (const Frustum& frustum : frusta)
    if (frustum.IntersectsSphere(centre, radius) &&
        (!boxed || frustum.IntersectsBox(item.mesh->Bounds(), item.model)))
      return true;
  return false;
}

int DrawBatcher::Build(std::span<const DrawItem> items, std::span<const Frustum> frusta,
                       const BatchFilter& filter, std::vector<InstanceData>& instances,
                       std::vector<Batch>& batches) {
  candidates_.clear();
  int culled = 0;
  for (const DrawItem& item : items) {
    // Left out of the culled count, as are items the caster filter drops below; the count covers
    // what Accept refuses, a missing mesh or masked layer included.
    if (item.shadowOnly && !filter.castersOnly) continue;
    if (!Accept(item, frusta, filter)) {
      ++culled;
      continue;
    }
    const Shader* shader = filter.replacement ? filter.replacement : &item.material->GetShader();
    // A replacement shader also brings its own queue, so it decides whether the item counts as
    // opaque.
    int queue = filter.replacement ? shader->Queue() : item.material->RenderQueue();
    bool opaque = queue < render_queue::kTransparentFrom;
    if (filter.castersOnly && !(opaque && item.castShadows && shader->CastsShadows())) continue;
    const Color* colour = Resolve<Color>("_Color", item.overrides, *item.material, *shader);
    const float* width = Resolve<float>("_OutlineWidth", item.overrides, *item.material, *shader);
    Vec3 centre = item.model.TransformPoint(item.mesh->Bounds().Center());
    // Overrides that set only the colour are stored as null, since the colour travels with the
    // instance. Two items flashing in different colours therefore still compare equal.
    candidates_.push_back(
        {&item, shader, item.overrides && !OnlyColour(*item.overrides) ? item.overrides : nullptr,
         colour ? *colour : Color::White(), queue, Mirrors(item.model),
         shader->HasOutline() && width && *width > 0, Vec3::Distance(centre, filter.viewer)});
  }
  // Opaque candidates come first, grouped by key. Transparent ones follow by queue, then farthest
  // first, so distance 9 draws before 5. Being stable, the sort keeps ties in the order the items
  // were given.
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const Candidate& a, const Candidate& b) {
                     bool aBlend = a.queue >= render_queue::kTransparentFrom;
                     bool bBlend = b.queue >= render_queue::kTransparentFrom;
                     if (aBlend != bBlend) return bBlend;
                     if (!aBlend) return OpaqueKey(a) < OpaqueKey(b);
                     if (a.queue != b.queue) return a.queue < b.queue;
                     return a.distance > b.distance;
                   });
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& c = candidates_[i];
    // Only neighbours merge. Transparent items sorted as A, A, B, A make three batches, because
    // joining the last A to the first two would break the depth order. The batch's first index is
    // taken before its instance is appended and counts from the start of the array, which may
    // already hold earlier entries.
    if (i == 0 || !SameBatch(candidates_[i - 1], c))
      batches.push_back({c.item->mesh, c.item->submesh, c.item->material, c.shader, c.overrides,
                         c.queue, c.mirrored, c.outline, c.item->boneBase >= 0,
                         static_cast<uint32_t>(instances.size()), 0});
    InstanceData& data = instances.emplace_back();
    std::memcpy(data.model, c.item->model.Data(), sizeof data.model);
    data.color[0] = c.color.r, data.color[1] = c.color.g;
    data.color[2] = c.color.b, data.color[3] = c.color.a;
    data.boneBase = static_cast<float>(std::max(c.item->boneBase, 0));
    ++batches.back().count;
  }
  return culled;
}

bool DrawBatcher::SameBatch(const Candidate& a, const Candidate& b) {
  return OpaqueKey(a) == OpaqueKey(b) && a.outline == b.outline;
}

}  // namespace tl
