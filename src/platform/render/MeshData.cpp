/*
 * Checks, places, joins and reshades indexed triangle meshes. Faces are read through the indices
 * into the positions, and the cross product of two edges supplies both the facing and the area
 * weight for the normal calculations. The methods index without range checks, so a mesh should
 * satisfy IsValid before its triangles are walked. Optional attribute arrays stay either empty or
 * as long as the positions, and Append and Flattened keep to that rule.
 */
#include "platform/render/MeshData.h"

#include <cmath>
#include <unordered_map>

#include "platform/math/MathUtil.h"

namespace tl {
namespace {

Vec3 Column(const Mat4& m, int c) { return {m.m[c][0], m.m[c][1], m.m[c][2]}; }

// Inverse transpose of the 3x3 part, up to the determinant's scale.
struct NormalMatrix {
  Vec3 c0, c1, c2;
  float determinant;
  explicit NormalMatrix(const Mat4& m) {
    Vec3 x = Column(m, 0), y = Column(m, 1), z = Column(m, 2);
    // Cross products of the columns give the inverse transpose without a division, so a flattening
    // transform with determinant zero does not divide by zero here.
    c0 = Vec3::Cross(y, z);
    c1 = Vec3::Cross(z, x);
    c2 = Vec3::Cross(x, y);
    determinant = Vec3::Dot(x, c0);
  }
  Vec3 operator*(Vec3 n) const {
    Vec3 r = c0 * n.x + c1 * n.y + c2 * n.z;
    // The cross products carry the determinant's sign, so under a mirroring transform they would
    // point normals inwards; negating undoes that. Normalizing removes the remaining scale.
    return (determinant < 0 ? -r : r).Normalized();
  }
};

// The result is left unnormalized: its length is twice the triangle's area, which
// RecalculateNormals uses as the weight. Callers that need only the direction normalize it.
Vec3 FaceCross(const MeshData& mesh, size_t triangle) {
  const Vec3& a = mesh.positions[mesh.indices[triangle * 3]];
  const Vec3& b = mesh.positions[mesh.indices[triangle * 3 + 1]];
  const Vec3& c = mesh.positions[mesh.indices[triangle * 3 + 2]];
  return Vec3::Cross(b - a, c - a);
}

float CornerAngle(Vec3 corner, Vec3 p, Vec3 q) {
  Vec3 u = (p - corner).Normalized(), v = (q - corner).Normalized();
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN.
  return std::acos(Clamp(Vec3::Dot(u, v), -1.0f, 1.0f));
}

struct PositionKey {
  int64_t x, y, z;
  bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
  size_t operator()(const PositionKey& k) const {
    return static_cast<size_t>(k.x * 73856093) ^ static_cast<size_t>(k.y * 19349663) ^
           static_cast<size_t>(k.z * 83492791);
  }
};
PositionKey KeyOf(Vec3 p) {
  constexpr float kWeldStep = 1e-4f;
  // Rounds to a grid so that nearly equal positions share a key. 0.00012 becomes 1, but 0.00014
  // and 0.00016 become 1 and 2: close points on either side of a cell boundary are not welded.
  return {std::llround(p.x / kWeldStep), std::llround(p.y / kWeldStep),
          std::llround(p.z / kWeldStep)};
}

}  // namespace

bool MeshData::IsValid() const {
  size_t n = positions.size();
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (!fits(normals.size()) || !fits(uvs.size()) || !fits(colors.size()) ||
      !fits(bones.size()) || !fits(hullNormals.size()))
    return false;
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= n) return false;
  return true;
}

MeshBounds MeshData::Bounds() const {
  if (positions.empty()) return {};
  MeshBounds b{positions[0], positions[0]};
  for (const Vec3& p : positions) {
    b.min = Vec3::Min(b.min, p);
    b.max = Vec3::Max(b.max, p);
  }
  return b;
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
  // Both sizes and the flags below are taken before anything grows, since the joins and the index
  // offset depend on the old vertex count.
  size_t base = positions.size(), total = base + other.positions.size();
  bool withNormals = !normals.empty() || !other.normals.empty();
  bool withUvs = !uvs.empty() || !other.uvs.empty();
  bool withColors = !colors.empty() || !other.colors.empty();
  bool withBones = !bones.empty() || !other.bones.empty();
  bool withHulls = !hullNormals.empty() || !other.hullNormals.empty();
  // Working from a copy leaves the other mesh untouched and also lets a mesh be appended to
  // itself.
  MeshData placed = other;
  placed.Transform(transform);
  auto join = [&](auto& mine, const auto& theirs, bool wanted, auto fill) {
    if (!wanted) return;
    // Fills in the old vertices when this mesh lacked the attribute. With 4 old vertices without
    // normals and 3 new ones with them, 4 defaults come first and then the 3 are inserted, giving
    // 7.
    mine.resize(base, fill);
    if (theirs.empty())
      mine.resize(total, fill);
    else
      mine.insert(mine.end(), theirs.begin(), theirs.end());
  };
  join(normals, placed.normals, withNormals, Vec3::Up());
  join(uvs, placed.uvs, withUvs, Vec2{});
  join(colors, placed.colors, withColors, Color::White());
  join(bones, placed.bones, withBones, uint16_t{0});
  join(hullNormals, placed.hullNormals, withHulls, Vec3::Up());
  positions.insert(positions.end(), placed.positions.begin(), placed.positions.end());
  for (uint32_t i : placed.indices) indices.push_back(static_cast<uint32_t>(base + i));
}

void MeshData::Transform(const Mat4& transform) {
  for (Vec3& p : positions) p = transform.TransformPoint(p);
  NormalMatrix normalMatrix(transform);
  for (Vec3& n : normals) n = normalMatrix * n;
  for (Vec3& n : hullNormals) n = normalMatrix * n;
  // A mirroring transform turns the winding inside out; swap to keep fronts in front.
  if (normalMatrix.determinant < 0)
    for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
}

// Sized to the positions present now, so call it once they are in place.
void MeshData::SetColor(Color color) { colors.assign(positions.size(), color); }

// A quad of 4 vertices and 6 indices comes out with 6 vertices and indices 0 to 5. Vertices that
// no triangle uses are dropped.
MeshData MeshData::Flattened() const {
  MeshData flat;
  size_t count = indices.size();
  flat.positions.reserve(count);
  flat.normals.reserve(count);
  for (size_t t = 0; t < TriangleCount(); ++t) {
    Vec3 normal = FaceCross(*this, t).Normalized();
    for (size_t k = 0; k < 3; ++k) {
      uint32_t source = indices[t * 3 + k];
      flat.positions.push_back(positions[source]);
      flat.normals.push_back(normal);
      if (!uvs.empty()) flat.uvs.push_back(uvs[source]);
      if (!colors.empty()) flat.colors.push_back(colors[source]);
      if (!bones.empty()) flat.bones.push_back(bones[source]);
      if (!hullNormals.empty()) flat.hullNormals.push_back(hullNormals[source]);
      flat.indices.push_back(static_cast<uint32_t>(t * 3 + k));
    }
  }
  return flat;
}

// Works per index, not per position: vertices that share a place but not an index keep separate
// normals, so hard edges made by duplicated vertices survive.
void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), Vec3{});
  for (size_t t = 0; t < TriangleCount(); ++t) {
    Vec3 weighted = FaceCross(*this, t);
    for (size_t k = 0; k < 3; ++k) normals[indices[t * 3 + k]] += weighted;
  }
  for (Vec3& n : normals) n = n.Normalized();
}

std::vector<Vec3> MeshData::SmoothNormalsByPosition() const {
  // Angle weighting makes the result independent of how a face is split into triangles.
  std::unordered_map<PositionKey, Vec3, PositionKeyHash> sums;
  for (size_t t = 0; t < TriangleCount(); ++t) {
    Vec3 normal = FaceCross(*this, t).Normalized();
    for (size_t k = 0; k < 3; ++k) {
      const Vec3& corner = positions[indices[t * 3 + k]];
      const Vec3& next = positions[indices[t * 3 + (k + 1) % 3]];
      const Vec3& prev = positions[indices[t * 3 + (k + 2) % 3]];
      // A square face's corner adds 90 degrees of its normal whether one triangle covers it or two
      // add 45 each.
      sums[KeyOf(corner)] += normal * CornerAngle(corner, next, prev);
    }
  }
  std::vector<Vec3> out;
  out.reserve(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    auto it = sums.find(KeyOf(positions[i]));
    Vec3 n = it != sums.end() ? it->second.Normalized() : Vec3{};
    // A position that no triangle uses, or whose sum comes out zero, falls back to the vertex's
    // own normal if the mesh has normals.
    out.push_back(n != Vec3{} || normals.empty() ? n : normals[i]);
  }
  return out;
}

}  // namespace tl
