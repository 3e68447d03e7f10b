/*
 * Collects triangles in flat arrays of coordinates, indices and one surface per triangle. Boxes
 * and prisms are built in local space with outward winding and go through AddMesh, which places
 * them in the world; single triangles and ground are taken as world points. Every vertex enters
 * through AddVertex, which also grows the bounds, so these cover vertices that no triangle uses
 * too.
 */
#include "platform/nav/NavGeometry.h"

#include <cmath>
#include <utility>

namespace tl {
namespace {

// Whether `toWorld` mirrors space, which turns every face inside out.
bool Mirrors(const Mat4& toWorld) {
  // The sign of the triple product tells handedness. A scale of (-1, 1, 1) turns it from 1 to -1,
  // while mirroring two axes is a plain rotation and stays positive.
  Vec3 x = toWorld.TransformDirection(Vec3::Right());
  Vec3 y = toWorld.TransformDirection(Vec3::Up());
  Vec3 z = toWorld.TransformDirection(Vec3::Forward());
  return Vec3::Dot(Vec3::Cross(x, y), z) < 0;
}

}  // namespace

int NavGeometry::AddVertex(Vec3 v) {
  // The first vertex sets both bounds; merging it with their initial value would stretch the box
  // to a point that is not in the geometry.
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = v;
  } else {
    boundsMin_ = Vec3::Min(boundsMin_, v);
    boundsMax_ = Vec3::Max(boundsMax_, v);
  }
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return VertexCount() - 1;
}

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c, NavSurface surface) {
  int ia = AddVertex(a);
  int ib = AddVertex(b);
  int ic = AddVertex(c);
  indices_.insert(indices_.end(), {ia, ib, ic});
  surfaces_.push_back(surface);
}

void NavGeometry::AddMesh(std::span<const Vec3> vertices, std::span<const int> indices,
                          const Mat4& toWorld, NavSurface surface) {
  // Taken before the vertices go in, so the caller's index 0 lands on the first of them.
  int base = VertexCount();
  for (Vec3 v : vertices) AddVertex(toWorld.TransformPoint(v));
  bool flip = Mirrors(toWorld);
  // One or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = base + indices[i];
    int b = base + indices[i + 1];
    int c = base + indices[i + 2];
    if (flip) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
    surfaces_.push_back(surface);
  }
}

void NavGeometry::AddBox(Vec3 center, Vec3 halfExtents, const Mat4& toWorld, NavSurface surface) {
  // Each face spans axes u and v with Cross(u, v) along its outward normal.
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 corners[24];
  int indices[36];
  int nc = 0;
  int ni = 0;
  for (int k = 0; k < 3; ++k) {
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = Vec3::Scale(axes[k], halfExtents) * sign;
      Vec3 u = Vec3::Scale(axes[(k + 1) % 3], halfExtents);
      Vec3 v = Vec3::Scale(axes[(k + 2) % 3], halfExtents);
      // Swapping the spans turns Cross(u, v) around, so the face on the negative side also looks
      // outward.
      if (sign < 0) std::swap(u, v);
      Vec3 c = center + n;
      int first = nc;
      corners[nc++] = c - u - v;
      corners[nc++] = c + u - v;
      corners[nc++] = c + u + v;
      corners[nc++] = c - u + v;
      for (int i : {0, 1, 2, 0, 2, 3}) indices[ni++] = first + i;
    }
  }
  AddMesh(corners, indices, toWorld, surface);
}

void NavGeometry::AddPrism(float radius, float halfLength, int axis, const Mat4& toWorld,
                           NavSurface surface) {
  constexpr int kSides = 8;
  constexpr float kStep = 6.28318531f / kSides;
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  // Cross(u, v) runs along the axis, so the rings below wind counter-clockwise about it.
  Vec3 a = axes[axis % 3] * halfLength;
  Vec3 u = axes[(axis + 1) % 3];
  Vec3 v = axes[(axis + 2) % 3];
  // Circumscribed, so the prism covers the round shape it stands for.
  float corner = radius / std::cos(kStep / 2);
  Vec3 points[kSides * 2];
  for (int i = 0; i < kSides; ++i) {
    // With radius 1 the corners lie about 1.082 out, which puts the middle of each flat side at
    // exactly 1.
    Vec3 rim = (u * std::cos(kStep * i) + v * std::sin(kStep * i)) * corner;
    points[i] = rim - a;           // bottom ring
    points[kSides + i] = rim + a;  // top ring
  }
  std::vector<int> indices;
  for (int i = 0; i < kSides; ++i) {
    int j = (i + 1) % kSides;
    indices.insert(indices.end(), {i, j, kSides + j, i, kSides + j, kSides + i});
    // Each cap is a fan from its ring's point 0. The two edges that touch that point would give
    // triangles without area, which leaves six per cap.
    if (i > 0 && j > 0) {
      indices.insert(indices.end(), {kSides, kSides + i, kSides + j});  // top cap
      indices.insert(indices.end(), {0, j, i});                         // bottom cap
    }
  }
  AddMesh(points, indices, toWorld, surface);
}

void NavGeometry::AddGround(Vec3 center, float sizeX, float sizeZ) {
  Vec3 u{sizeX * 0.5f, 0, 0};
  Vec3 v{0, 0, sizeZ * 0.5f};
  // Cross(+Z, +X) is up.
  AddTriangle(center - u - v, center - u + v, center + u + v);
  AddTriangle(center - u - v, center + u + v, center + u - v);
}

void NavGeometry::Append(const NavGeometry& other) {
  int base = VertexCount();
  for (size_t i = 0; i + 2 < other.vertices_.size(); i += 3) {
    AddVertex({other.vertices_[i], other.vertices_[i + 1], other.vertices_[i + 2]});
  }
  // The other geometry's indices count from its own first vertex: with 24 vertices already here,
  // its index 0 becomes 24.
  for (int index : other.indices_) indices_.push_back(base + index);
  surfaces_.insert(surfaces_.end(), other.surfaces_.begin(), other.surfaces_.end());
}

void NavGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  surfaces_.clear();
  boundsMin_ = boundsMax_ = Vec3{};
}

}  // namespace tl
