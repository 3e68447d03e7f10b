#pragma once
// Primitive meshes generated in code, the parts that stylised low-poly models are built from.
// Every primitive is centred on the origin; round ones stand along +Y.
#include "platform/render/MeshData.h"

namespace tl {

enum class Shading { Flat, Smooth };

namespace MeshPrimitives {

MeshData Box(Vec3 size = Vec3::One());
// A box whose edges and corners are rounded by `radius` (clamped to half the smallest side).
MeshData RoundedBox(Vec3 size = Vec3::One(), float radius = 0.1f, int cornerSegments = 3);
MeshData Sphere(float radius = 0.5f, int segments = 16, int rings = 10,
                Shading shading = Shading::Smooth);
// Flat caps; `shading` applies to the sides.
MeshData Cylinder(float radius = 0.5f, float height = 1, int segments = 16,
                  Shading shading = Shading::Smooth);
// Base at -height / 2, tip at +height / 2.
MeshData Cone(float radius = 0.5f, float height = 1, int segments = 16,
              Shading shading = Shading::Flat);
// `height` is the full length including both half-sphere caps (at least 2 * radius).
MeshData Capsule(float radius = 0.5f, float height = 2, int segments = 16, int capRings = 5);
// Lies in XZ, facing +Y.
MeshData Plane(Vec2 size = {10, 10}, int subdivisions = 1);
// Lies in XY, facing -Z (towards a camera that looks along +Z).
MeshData Quad(Vec2 size = {1, 1});
// Ring around the Y axis.
MeshData Torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 24, int sides = 12,
               Shading shading = Shading::Smooth);

}  // namespace MeshPrimitives
}  // namespace tl
