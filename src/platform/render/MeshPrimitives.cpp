/*
 * Generates primitive meshes by sampling surface functions over a unit square. Each generator
 * passes positions and outward normals to a Builder, whose Grid and Disc add vertices and then
 * triangles, and finally takes the finished mesh out. Winding is derived from the normals, so a
 * wrong normal in a surface function also turns its triangles around. Flat shading is applied
 * afterwards by splitting the shared vertices, before any caps are joined on.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/math/MathUtil.h"

namespace tl::MeshPrimitives {
namespace {

struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};

// Emits triangles facing the way their vertex normals point, and drops the degenerate ones
// that collapse at poles and tips; the generators then need not track winding by hand.
class Builder {
 public:
  // Returns the new vertex's index, which Triangle expects; a triangle's three vertices must exist
  // before it is added.
  uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh_.positions;
    Vec3 cross = Vec3::Cross(p[b] - p[a], p[c] - p[a]);
    // The squared length is four times the squared area, so this drops triangles with an area
    // below about 5e-8. Their vertices stay in the mesh.
    if (cross.LengthSquared() < 1e-14f) return;
    Vec3 facing = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
    if (Vec3::Dot(cross, facing) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // A (columns + 1) x (rows + 1) vertex grid over the unit square.
  void Grid(int columns, int rows, const std::function<SurfacePoint(float, float)>& surface) {
    // One builder can take several grids, as the boxes do with six faces, so indices start from
    // the vertices already there.
    uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= columns; ++i) {
        // On closed shapes the last column repeats the first one's place with u = 1 instead of 0.
        // Sharing those vertices would run the whole texture backwards across the last cell.
        float u = static_cast<float>(i) / columns, v = static_cast<float>(j) / rows;
        SurfacePoint s = surface(u, v);
        Vertex(s.position, s.normal, {u, v});
      }
    // Vertices lie row by row: with 2 columns a row holds 3, so at(1, 2) is first + 7.
    auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) {
        Triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
        Triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
      }
  }

  // A flat disc of `segments` sides at height y facing `normal` (up or down).
  void Disc(float radius, float y, int segments, Vec3 normal) {
    uint32_t centre = Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = centre + 1;
    for (int i = 0; i < segments; ++i) {
      float a = 2 * kPi * i / segments;
      Vec3 p{std::cos(a) * radius, y, std::sin(a) * radius};
      Vertex(p, normal, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    // The remainder closes the rim: with 4 segments the last triangle joins first + 3 back to
    // first.
    for (int i = 0; i < segments; ++i)
      Triangle(centre, first + i, first + static_cast<uint32_t>((i + 1) % segments));
  }

  // Moves the mesh out, so this is the builder's last call.
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

// Tangent spacing gives equal angles around a rounded edge.
float RoundedCoordinate(float t, float half, float radius, int segments) {
  float inner = half - radius;
  float steps = static_cast<float>(segments);
  // With 3 segments, half 0.5 and radius 0.1, s runs from 0 to 7. It gives -0.5 at s = 0, -0.4 at
  // 3, 0.4 at 4 and 0.5 at 7, so the flat span takes a single cell and the corners get the rest.
  float s = t * (2 * steps + 1);  // corner, flat span, corner
  if (s <= steps) return -inner - radius * std::tan(kPi / 4 * (steps - s) / steps);
  if (s >= steps + 1) return inner + radius * std::tan(kPi / 4 * (s - steps - 1) / steps);
  return -inner + 2 * inner * (s - steps);
}

Vec3 ClampToBox(Vec3 p, Vec3 half) {
  return {Clamp(p.x, -half.x, half.x), Clamp(p.y, -half.y, half.y), Clamp(p.z, -half.z, half.z)};
}

struct Face {
  Vec3 normal, right, up;
};
// Right and up as a viewer outside the face sees them.
constexpr Face kBoxFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

// For an axis-aligned unit vector this picks out the matching side, whatever the vector's sign:
// size (2, 3, 4) along (0, 0, -1) gives 4.
float Along(Vec3 size, Vec3 axis) {
  return std::fabs(axis.x) * size.x + std::fabs(axis.y) * size.y + std::fabs(axis.z) * size.z;
}

// A ring of a body of revolution: its height, radius and the normal's slope.
struct Ring {
  // The two normal parts need not have unit length, as Revolve normalizes their sum. Rings are
  // listed from bottom to top, and at least two are needed.
  float y, radius;
  float normalY, normalRadial;
};

void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
  b.Grid(segments, static_cast<int>(rings.size()) - 1, [&](float u, float v) {
    float ringIndex = v * (rings.size() - 1);
    // The grid has one row of vertices per ring, so v times the last index is a whole number but
    // for float error. Rounding removes that error, where truncating could pick the ring below.
    const Ring& r = rings[static_cast<size_t>(std::lround(ringIndex))];
    float a = 2 * kPi * u;
    Vec3 radial{std::cos(a), 0, std::sin(a)};
    return SurfacePoint{radial * r.radius + Vec3{0, r.y, 0},
                        (radial * r.normalRadial + Vec3{0, r.normalY, 0}).Normalized()};
  });
}

MeshData Shade(MeshData mesh, Shading shading) {
  return shading == Shading::Flat ? mesh.Flattened() : mesh;
}

}  // namespace

// Each face has its own four vertices, 24 in all, so normals are not shared across edges and the
// edges stay hard.
MeshData Box(Vec3 size) {
  Builder b;
  for (const Face& f : kBoxFaces) {
    Vec3 centre = f.normal * (Along(size, f.normal) * 0.5f);
    float w = Along(size, f.right), h = Along(size, f.up);
    b.Grid(1, 1, [&](float u, float v) {
      return SurfacePoint{centre + f.right * ((u - 0.5f) * w) + f.up * ((v - 0.5f) * h), f.normal};
    });
  }
  return b.Take();
}

MeshData RoundedBox(Vec3 size, float radius, int cornerSegments) {
  Vec3 half = size * 0.5f;
  // A larger radius would make the inner box negative and turn the clamping limits around.
  radius = Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  cornerSegments = std::max(cornerSegments, 1);
  Vec3 inner = half - Vec3::One() * radius;
  // Matches the 2 * steps + 1 range in RoundedCoordinate, so that grid lines fall exactly where
  // the corners meet the flat span.
  int cells = 2 * cornerSegments + 1;
  Builder b;
  for (const Face& f : kBoxFaces) {
    float hw = Along(half, f.right), hh = Along(half, f.up), hd = Along(half, f.normal);
    b.Grid(cells, cells, [&](float u, float v) {
      Vec3 onCube = f.normal * hd + f.right * RoundedCoordinate(u, hw, radius, cornerSegments) +
                    f.up * RoundedCoordinate(v, hh, radius, cornerSegments);
      // The nearest point of the inner box is the centre of the rounding. Pushing out from it by
      // the radius gives flat faces, quarter-round edges and spherical corners from one formula.
      Vec3 core = ClampToBox(onCube, inner);
      Vec3 out = (onCube - core).Normalized();
      // With radius 0 the point already lies on the inner box and there is no direction to push
      // in.
      if (out == Vec3{}) out = f.normal;
      return SurfacePoint{core + out * radius, out};
    });
  }
  return b.Take();
}

MeshData Sphere(float radius, int segments, int rings, Shading shading) {
  Builder b;
  b.Grid(std::max(segments, 3), std::max(rings, 2), [&](float u, float v) {
    float polar = kPi * v, a = 2 * kPi * u;
    // v = 0 is the bottom pole and v = 1 the top. Each pole is a whole row of vertices in one
    // place, and the triangles that collapse there are dropped by the builder.
    Vec3 n{std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
    return SurfacePoint{n * radius, n};
  });
  return Shade(b.Take(), shading);
}

MeshData Cylinder(float radius, float height, int segments, Shading shading) {
  segments = std::max(segments, 3);
  // Sides and caps are built apart so that shading touches only the sides and the rim keeps
  // separate normals for each.
  Builder sides;
  Revolve(sides, {{-height / 2, radius, 0, 1}, {height / 2, radius, 0, 1}}, segments);
  MeshData mesh = Shade(sides.Take(), shading);
  Builder caps;
  caps.Disc(radius, height / 2, segments, Vec3::Up());
  caps.Disc(radius, -height / 2, segments, Vec3::Down());
  mesh.Append(caps.Take());
  return mesh;
}

MeshData Cone(float radius, float height, int segments, Shading shading) {
  segments = std::max(segments, 3);
  float slant = std::sqrt(radius * radius + height * height);
  // The normal is perpendicular to the slope: radius 3 and height 4 give slant 5, so it points 0.6
  // up and 0.8 outwards.
  float ny = radius / slant, nr = height / slant;
  Builder side;
  // The tip is a ring of radius 0, which lets each segment keep its own normal there instead of
  // sharing one.
  Revolve(side, {{-height / 2, radius, ny, nr}, {height / 2, 0, ny, nr}}, segments);
  MeshData mesh = Shade(side.Take(), shading);
  Builder base;
  base.Disc(radius, -height / 2, segments, Vec3::Down());
  mesh.Append(base.Take());
  return mesh;
}

MeshData Capsule(float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 1);
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below the
  // diameter gives 0, and the result is a sphere of the given radius, taller than asked.
  float core = std::max(height / 2 - radius, 0.0f);
  std::vector<Ring> rings;
  for (int j = 0; j <= capRings; ++j) {  // bottom pole to equator
    float polar = kPi / 2 * j / capRings;
    rings.push_back({-core - std::cos(polar) * radius, std::sin(polar) * radius, -std::cos(polar),
                     std::sin(polar)});
  }
  // The equator appears in both halves, at -core and at core, and the band between the two rings
  // is the straight side. When core is 0 that band has no area and is dropped.
  for (int j = 0; j <= capRings; ++j) {  // equator to top pole
    float polar = kPi / 2 * j / capRings;
    rings.push_back({core + std::sin(polar) * radius, std::cos(polar) * radius, std::sin(polar),
                     std::cos(polar)});
  }
  Builder b;
  Revolve(b, rings, std::max(segments, 3));
  return b.Take();
}

MeshData Plane(Vec2 size, int subdivisions) {
  Builder b;
  // n cells a side take (n + 1) squared vertices; zero or negative counts become one cell.
  int n = std::max(subdivisions, 1);
  b.Grid(n, n, [&](float u, float v) {
    return SurfacePoint{{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vec3::Up()};
  });
  return b.Take();
}

MeshData Quad(Vec2 size) {
  Builder b;
  b.Grid(1, 1, [&](float u, float v) {
    // u grows along +X and v along +Y, so a texture appears upright and unmirrored to a viewer
    // looking along +Z.
    return SurfacePoint{{(u - 0.5f) * size.x, (v - 0.5f) * size.y, 0}, Vec3::Back()};
  });
  return b.Take();
}

MeshData Torus(float radius, float tubeRadius, int segments, int sides, Shading shading) {
  Builder b;
  b.Grid(std::max(segments, 3), std::max(sides, 3), [&](float u, float v) {
    // a goes around the ring and t around the tube. The radius reaches the tube's centre line, so
    // the outer edge lies at radius + tubeRadius, 0.65 by default.
    float a = 2 * kPi * u, t = 2 * kPi * v;
    Vec3 radial{std::cos(a), 0, std::sin(a)};
    Vec3 n = radial * std::cos(t) + Vec3{0, std::sin(t), 0};
    return SurfacePoint{radial * radius + n * tubeRadius, n};
  });
  return Shade(b.Take(), shading);
}

}  // namespace tl::MeshPrimitives
