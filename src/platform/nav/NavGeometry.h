#pragma once
// Triangle soup a navmesh is baked from, in world space. A triangle faces up when
// Cross(b - a, c - a) points up; every shape added here keeps its faces outward.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"

namespace tl {

// Ground is walked on where it is flat enough; an obstacle only blocks, so agents never end
// up on top of a crate or a rock.
enum class NavSurface : uint8_t { Ground, Obstacle };

class NavGeometry {
 public:
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, NavSurface surface = NavSurface::Ground);
  // Triangles by index triples into `vertices`, placed by `toWorld`.
  void AddMesh(std::span<const Vec3> vertices, std::span<const int> indices,
               const Mat4& toWorld = Mat4::Identity(), NavSurface surface = NavSurface::Ground);
  // A box of `halfExtents` about `center`, both in the space that `toWorld` places.
  void AddBox(Vec3 center, Vec3 halfExtents, const Mat4& toWorld = Mat4::Identity(),
              NavSurface surface = NavSurface::Obstacle);
  // An eight-sided prism around a sphere or capsule: `radius` around local axis `axis`
  // (0 = x, 1 = y, 2 = z), `halfLength` along it, placed by `toWorld`.
  void AddPrism(float radius, float halfLength, int axis, const Mat4& toWorld,
                NavSurface surface = NavSurface::Obstacle);
  // An upward-facing rectangle in the XZ plane at `center`.
  void AddGround(Vec3 center, float sizeX, float sizeZ);
  void Append(const NavGeometry& other);
  void Clear();

  bool Empty() const { return indices_.empty(); }
  int VertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // x, y, z per vertex, the layout the baker reads directly.
  const std::vector<float>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<NavSurface>& Surfaces() const { return surfaces_; }  // per triangle
  Vec3 BoundsMin() const { return boundsMin_; }
  Vec3 BoundsMax() const { return boundsMax_; }

 private:
  int AddVertex(Vec3 v);

  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::vector<NavSurface> surfaces_;
  Vec3 boundsMin_{};
  Vec3 boundsMax_{};
};

}  // namespace tl
