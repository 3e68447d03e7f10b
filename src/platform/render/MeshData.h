#pragma once
// A triangle mesh on the CPU: what primitive and model builders produce and the renderer uploads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"

namespace tl {

struct MeshBounds {
  Vec3 min, max;
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

// Triangles wind clockwise seen from their front (the world is left-handed), so the outward
// normal of triangle (a, b, c) is Cross(b - a, c - a). UV (0, 0) is the bottom left of a texture.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // empty, or one per position
  std::vector<Vec2> uvs;          // empty, or one per position
  std::vector<Color> colors;      // empty (all white), or one per position
  std::vector<uint32_t> indices;  // three per triangle
  // A rigidly skinned mesh: the rig bone that moves each vertex (empty: not skinned), and the
  // outline's hull normals worked out part by part before the parts were joined (empty: derived).
  std::vector<uint16_t> bones;
  std::vector<Vec3> hullNormals;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  // Attribute arrays match the positions and every index is in range.
  bool IsValid() const;
  MeshBounds Bounds() const;

  // Adds another mesh placed by `transform`; attributes only one side has get defaults.
  void Append(const MeshData& other, const Mat4& transform = Mat4::Identity());
  void Transform(const Mat4& transform);
  void SetColor(Color color);
  // Every triangle gets its own vertices and its face normal: the faceted low-poly look.
  MeshData Flattened() const;
  // Smooth normals, area weighted over the triangles that share each vertex.
  void RecalculateNormals();
  // Normals averaged over all vertices at the same position. An inverted-hull outline extrudes
  // along these so that hard edges do not split the hull apart.
  std::vector<Vec3> SmoothNormalsByPosition() const;
};

}  // namespace tl
