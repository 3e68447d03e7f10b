/*
 * Turns a mesh description into a Mesh. Register makes the enum, the record and the data asset
 * known, then adds a loader for Mesh that loads the MeshAsset at the same path, caps its
 * subdivision counts and calls Build. Build generates the primitive and attaches the low-detail
 * mesh; it does not apply the cap itself.
 */
#include "platform/render/gl/MeshAsset.h"

#include <utility>

#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/gl/Mesh.h"

namespace tl {
namespace {

MeshData Primitive(const MeshAsset& a) {
  Shading shading = a.flat ? Shading::Flat : Shading::Smooth;
  switch (a.primitive) {
    case MeshPrimitive::Box: return MeshPrimitives::Box(a.size);
    case MeshPrimitive::RoundedBox: return MeshPrimitives::RoundedBox(a.size, a.radius, a.segments);
    case MeshPrimitive::Sphere: return MeshPrimitives::Sphere(a.radius, a.segments, a.rings, shading);
    case MeshPrimitive::Cylinder:
      return MeshPrimitives::Cylinder(a.radius, a.height, a.segments, shading);
    case MeshPrimitive::Cone: return MeshPrimitives::Cone(a.radius, a.height, a.segments, shading);
    case MeshPrimitive::Capsule:
      return MeshPrimitives::Capsule(a.radius, a.height, a.segments, a.rings);
    case MeshPrimitive::Plane: return MeshPrimitives::Plane({a.size.x, a.size.z}, a.rings);
    case MeshPrimitive::Quad: return MeshPrimitives::Quad({a.size.x, a.size.y});
    case MeshPrimitive::Torus:
      return MeshPrimitives::Torus(a.radius, a.tubeRadius, a.segments, a.rings, shading);
  }
  // Reached when the enum holds a value outside the cases above. The switch has no default, so a
  // compiler can warn when a new primitive is not handled.
  return MeshPrimitives::Box(a.size);
}

// A slip of a few digits would ask for billions of vertices: more than this is never a look.
constexpr int kMaxSubdivisions = 256;

// Works on a copy, because the loaded description is const and shared. A count of 1000 is reported
// and becomes 256, while 256 itself passes without a report; the load goes on either way.
MeshAsset Bounded(MeshAsset a, const std::string& path, LoadReport& report) {
  // The pairs hold pointers into the copy, so that the assignment at the end of the loop reaches
  // its fields.
  for (auto [value, field] : {std::pair{&a.segments, "segments"}, std::pair{&a.rings, "rings"}}) {
    if (*value <= kMaxSubdivisions) continue;
    report.Error({Resources::FileOf(path), "", "MeshAsset", field,
                  std::to_string(*value) + " is more than " + std::to_string(kMaxSubdivisions) +
                      "; " + std::to_string(kMaxSubdivisions) + " is used"});
    *value = kMaxSubdivisions;
  }
  return a;
}

}  // namespace

void MeshAsset::Describe(Fields<MeshAsset>& f) {
  f.Field("primitive", &MeshAsset::primitive)
      .Field("size", &MeshAsset::size)
      .Field("radius", &MeshAsset::radius)
      .Field("height", &MeshAsset::height)
      .Field("tubeRadius", &MeshAsset::tubeRadius)
      .Field("segments", &MeshAsset::segments)
      .Field("rings", &MeshAsset::rings)
      .Field("flat", &MeshAsset::flat)
      .Field("lowDetail", &MeshAsset::lowDetail);
}

std::shared_ptr<const Mesh> MeshAsset::Build(const std::string& name) const {
  auto mesh = std::make_shared<Mesh>(Primitive(*this), name);
  mesh->SetLowDetail(lowDetail.Shared());
  return mesh;
}

void MeshAsset::Register() {
  Types::Enum<MeshPrimitive>("MeshPrimitive", {{"Box", MeshPrimitive::Box},
                                               {"RoundedBox", MeshPrimitive::RoundedBox},
                                               {"Sphere", MeshPrimitive::Sphere},
                                               {"Cylinder", MeshPrimitive::Cylinder},
                                               {"Cone", MeshPrimitive::Cone},
                                               {"Capsule", MeshPrimitive::Capsule},
                                               {"Plane", MeshPrimitive::Plane},
                                               {"Quad", MeshPrimitive::Quad},
                                               {"Torus", MeshPrimitive::Torus}});
  Types::Record<MeshAsset>("MeshAsset");
  Assets::RegisterDataAsset<MeshAsset>("MeshAsset");
  // The loader hands back a pointer to const void, so what it returns must really be the Mesh that
  // the typeid promises.
  Assets::RegisterLoader(
      typeid(Mesh), "Mesh",
      [](const std::string& path, LoadReport& report) -> std::shared_ptr<const void> {
        // The cast back is sound because the load asks for typeid(MeshAsset). Passing the same
        // report on gathers problems of the description and of the cap in one place.
        auto desc = std::static_pointer_cast<const MeshAsset>(
            Assets::Load(typeid(MeshAsset), path, report));
        // Without a description there is no mesh either. The path doubles as the mesh's name,
        // which Mesh uses in its error message.
        return desc ? Bounded(*desc, path, report).Build(path) : nullptr;
      },
      "Meshes");
}

}  // namespace tl
