#pragma once
// A mesh as designers write it under "Meshes/": one primitive with its sizes.
//   {"primitive": "RoundedBox", "size": [1, 0.4, 1], "radius": 0.08}
// Models are templates whose objects each carry a MeshRenderer with one of these.
#include <memory>
#include <string>

#include "platform/data/AssetRef.h"
#include "platform/math/Vec.h"

namespace tl {

class LoadReport;
class Mesh;
template <class T>
class Fields;

enum class MeshPrimitive { Box, RoundedBox, Sphere, Cylinder, Cone, Capsule, Plane, Quad, Torus };

struct MeshAsset {
  MeshPrimitive primitive = MeshPrimitive::Box;
  Vec3 size{1, 1, 1};       // Box, RoundedBox; Plane and Quad use x and z / x and y
  float radius = 0.5f;      // corner radius of a RoundedBox, else the body's radius
  float height = 1;         // Cylinder, Cone, Capsule
  float tubeRadius = 0.15f; // Torus
  int segments = 16;        // around; corner segments of a RoundedBox
  int rings = 10;           // Sphere rings, Capsule cap rings, Torus sides, Plane subdivisions
  bool flat = false;        // faceted shading where the primitive offers it
  AssetRef<Mesh> lowDetail; // what a crowd draws instead far away; none by default

  static void Describe(Fields<MeshAsset>& f);
  static void Register();
  std::shared_ptr<const Mesh> Build(const std::string& name) const;
};

}  // namespace tl
