/*
 * Keeps the part meshes of one segment in build order and switches them from ghost to finished
 * track. Initialize must come before SetInvisible, as it saves the built materials that
 * SetInvisible then overwrites. BuildPart restores one part at a time and reports to the Railroad,
 * which takes the segment off its build list after the last one.
 */
#include "railroad/Rails.h"

#include "game/ActiveSubtree.h"
#include "game/Closer.h"
#include "paths/Waypath.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/MeshRenderer.h"
#include "presentation/SoundsManager.h"
#include "railroad/Railroad.h"

namespace game {
namespace {

constexpr float kGhostScale = 0.95f;

// The nearest renderer under `segment` that `renderer` sits below, if any.
tl::MeshRenderer* PartAbove(const tl::MeshRenderer& renderer, const tl::SceneObject& segment) {
  for (tl::SceneObject* o = renderer.GetObject().Parent(); o && o != &segment; o = o->Parent())
    if (auto* above = o->GetComponent<tl::MeshRenderer>()) return above;
  return nullptr;
}

}  // namespace

void Rails::Describe(tl::Fields<Rails>& f) {
  f.Field("_lenght", &Rails::_lenght)
      .Field("_invisibleMaterial", &Rails::_invisibleMaterial)
      .Field("_partsCount", &Rails::_partsCount)
      .Field("_active", &Rails::_active);
}

// A renderer below another renderer is a detail of that part (a rail on its sleeper bed); each
// mesh keeps its own built look, so steel stays steel and wood stays wood once built.
void Rails::Initialize(Waypath& waypath, float startDistance) {
  std::vector<tl::MeshRenderer*> roots;
  std::vector<tl::MeshRenderer*> all = InActiveSubtree<tl::MeshRenderer>(GetObject());
  for (tl::MeshRenderer* r : all)
    if (!PartAbove(*r, GetObject())) roots.push_back(r);
  if (!all.empty() && all.front()->MaterialCount() > 0) _baseMaterial = all.front()->materials[0];
  tl::Vec3 start = waypath.GetPosition(startDistance);
  _parts.clear();
  while (!roots.empty()) {
    tl::MeshRenderer* nearest = Closer::GetClosest(roots, start);
    std::erase(roots, nearest);
    // builtLooks starts with the part's own materials, so details[i] matches builtLooks[i + 1] and
    // the two must be filled together. A sleeper bed with two rails has two details and three
    // looks.
    Part part{nearest, {}, {nearest->materials}};
    for (tl::MeshRenderer* r : all)
      if (PartAbove(*r, GetObject()) && r != nearest &&
          r->GetObject().GetTransform().IsChildOf(nearest->GetTransform())) {
        part.details.emplace_back(r);
        part.builtLooks.push_back(r->materials);
      }
    _parts.push_back(std::move(part));
  }
}

void Rails::SetInvisible() {
  for (Part& part : _parts) {
    SetLook(part, false);
    if (tl::MeshRenderer* r = part.renderer.Get()) {
      tl::Transform& t = r->GetTransform();
      // Only the part itself is scaled, since its details are below it and shrink with it.
      // BuildPart divides by the same factor, so this may run only once per part: a second time
      // would take a scale of 1 to 0.9025, and building would bring it back only to 0.95.
      t.SetLocalScale(t.LocalScale() * kGhostScale);
    }
  }
}

void Rails::SetLook(Part& part, bool built) {
  auto apply = [&](tl::MeshRenderer* r, const std::vector<tl::AssetRef<tl::Material>>& look) {
    if (!r) return;
    if (built) {
      r->materials = look;
      return;
    }
    // The slot count is kept, and a renderer without materials gets one slot for the ghost.
    r->materials.assign(static_cast<size_t>(std::max(1, r->MaterialCount())), _invisibleMaterial);
  };
  apply(part.renderer.Get(), part.builtLooks[0]);
  for (size_t i = 0; i < part.details.size(); ++i)
    apply(part.details[i].Get(), part.builtLooks[i + 1]);
}

void Rails::BuildPart() {
  // _activeParts goes on counting past the meshes present, because _partsCount decides when the
  // segment is finished, not the number of meshes.
  if (_activeParts < static_cast<int>(_parts.size())) {
    Part& part = _parts[static_cast<size_t>(_activeParts)];
    SetLook(part, true);
    if (tl::MeshRenderer* r = part.renderer.Get()) {
      tl::Transform& t = r->GetTransform();
      t.SetLocalScale(t.LocalScale() / kGhostScale);
    }
  }
  _activeParts += 1;
  if (Railroad* railroad = Railroad::Instance.Get()) railroad->BuildRailsPart();
  SoundsManager::PlayBuildRails();
  // Tested for equality, so a call after the last part does not take another segment off the list.
  if (_activeParts == _partsCount)
    if (Railroad* railroad = Railroad::Instance.Get()) railroad->BuildRails();
}

tl::Transform* Rails::GetRailsPart(int id) const {
  if (id < 0 || id >= static_cast<int>(_parts.size())) return nullptr;
  tl::MeshRenderer* r = _parts[static_cast<size_t>(id)].renderer.Get();
  return r ? &r->GetTransform() : nullptr;
}

}  // namespace game
