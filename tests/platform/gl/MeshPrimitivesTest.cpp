/*
 * Checks generated meshes for size, attribute counts, outward facing and closed surfaces. One
 * table of shapes feeds both the parameterised tests, which run once per entry, and a plain test
 * that looks for holes in the closed entries. Each entry has a function that maps a surface point
 * to a point behind it, so a single outward test serves convex shapes, a ring and open sheets
 * alike. Two further tests compare flat with smooth normals and probe the flat top of a rounded
 * box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/render/MeshPrimitives.h"

namespace tl::test {
namespace {

struct Primitive {
  std::string name;
  std::function<MeshData()> make;
  Vec3 size;    // of the bounds
  bool closed;  // every edge shared by exactly two triangles
  // Where "outward" is measured from for a point (the centre for convex shapes).
  std::function<Vec3(Vec3)> inside;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter could print
// as raw bytes.
void PrintTo(const Primitive& p, std::ostream* os) { *os << p.name; }

Vec3 Origin(Vec3) { return {}; }
// For a ring around Y of radius 0.5: the nearest point of the tube's centre line.
Vec3 TubeCentre(Vec3 p) { return Vec3{p.x, 0, p.z}.Normalized() * 0.5f; }
// A capsule of radius 0.5 and height 2 has an axis from y -0.5 to 0.5, hence the clamp: a point at
// y 0.9 is measured from y 0.5, one at y 0.2 from its own height.
Vec3 CapsuleAxis(Vec3 p) { return {0, std::fmax(-0.5f, std::fmin(0.5f, p.y)), 0}; }

// The local static is built on first call, which matters because the suite registration below
// reads the table during static initialisation.
const std::vector<Primitive>& Primitives() {
  static const std::vector<Primitive> all = {
      {"box",
       [] {
         return MeshPrimitives::Box({2, 1, 3});
       },
       {2, 1, 3},
       true,
       Origin},
      {"rounded_box",
       [] {
         return MeshPrimitives::RoundedBox({2, 1, 3}, 0.2f);
       },
       {2, 1, 3},
       true,
       Origin},
      {"sphere", [] { return MeshPrimitives::Sphere(0.5f); }, {1, 1, 1}, true, Origin},
      {"flat_sphere",
       [] { return MeshPrimitives::Sphere(0.5f, 8, 6, Shading::Flat); },
       {1, 1, 1},
       true,
       Origin},
      {"cylinder", [] { return MeshPrimitives::Cylinder(0.5f, 2); }, {1, 2, 1}, true, Origin},
      {"cone", [] { return MeshPrimitives::Cone(0.5f, 1); }, {1, 1, 1}, true, Origin},
      {"capsule", [] { return MeshPrimitives::Capsule(0.5f, 2); }, {1, 2, 1}, true, CapsuleAxis},
      {"torus",
       [] { return MeshPrimitives::Torus(0.5f, 0.15f); },
       {1.3f, 0.3f, 1.3f},
       true,
       TubeCentre},
      {"plane",
       [] {
         // An open sheet has no inside, so its function steps back from the point itself: p - (p -
         // Up) makes "outward" equal to Vec3::Up() everywhere on it.
         return MeshPrimitives::Plane({4, 2}, 3);
       },
       {4, 0, 2},
       false,
       [](Vec3 p) { return p - Vec3::Up(); }},
      {"quad",
       [] {
         // The same trick with the other sign: outward is the reverse of Vec3::Forward(), so the
         // quad must face back along that axis.
         return MeshPrimitives::Quad({2, 1});
       },
       {2, 1, 0},
       false,
       [](Vec3 p) { return p + Vec3::Forward(); }},
  };
  return all;
}

class MeshPrimitivesTest : public ::testing::TestWithParam<Primitive> {};

TEST_P(MeshPrimitivesTest, HasMatchingAttributesAndTheRequestedSize) {
  MeshData mesh = GetParam().make();
  ASSERT_TRUE(mesh.IsValid());
  ASSERT_GT(mesh.TriangleCount(), 0u);
  EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
  EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
  Vec3 size = mesh.Bounds().Size(), want = GetParam().size;
  EXPECT_NEAR(size.x, want.x, 1e-3f);
  EXPECT_NEAR(size.y, want.y, 1e-3f);
  EXPECT_NEAR(size.z, want.z, 1e-3f);
  EXPECT_LT(Vec3::Distance(mesh.Bounds().Center(), Vec3{}), 1e-3f) << "centred on the origin";
  for (Vec2 uv : mesh.uvs) {
    EXPECT_GE(uv.x, 0);
    EXPECT_LE(uv.x, 1);
    EXPECT_GE(uv.y, 0);
    EXPECT_LE(uv.y, 1);
  }
}

TEST_P(MeshPrimitivesTest, NormalsPointOutAndTrianglesWindClockwiseFromOutside) {
  MeshData mesh = GetParam().make();
  for (const Vec3& n : mesh.normals) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    uint32_t a = mesh.indices[t * 3], b = mesh.indices[t * 3 + 1], c = mesh.indices[t * 3 + 2];
    // Corners at the origin, +Z and +X give a cross product of +Y, and seen from above with X
    // right and Z up the page they run clockwise. The strict comparison below also rejects
    // triangles without area.
    Vec3 face =
        Vec3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    Vec3 centroid = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
    Vec3 out = centroid - GetParam().inside(centroid);
    ASSERT_GT(Vec3::Dot(face, out), 0) << "triangle " << t << " faces inwards";
    // A smooth normal may lean away from its face, so it is held only to less than 90 degrees from
    // outward.
    for (uint32_t v : {a, b, c})
      ASSERT_GT(Vec3::Dot(mesh.normals[v], out), 0) << "vertex " << v << " normal points in";
  }
}

// Each directed edge once and its reverse once: a watertight, consistently wound surface.
void ExpectWatertight(const MeshData& mesh, const std::string& name) {
  // Vertices at one place may be separate entries with their own normals or uvs, so edges are
  // matched by position, rounded to 1e-4: x 0.25 becomes 2500.
  auto key = [&](uint32_t i) {
    Vec3 p = mesh.positions[i];
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                           std::lround(p.z * 1e4f));
  };
  using Key = decltype(key(0));
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t)
    for (int k = 0; k < 3; ++k)
      ++edges[{key(mesh.indices[t * 3 + k]), key(mesh.indices[t * 3 + (k + 1) % 3])}];
  // A count of one together with a present reverse means two triangles share the edge and wind the
  // same way round. The asserts leave this helper but not the calling loop, so later shapes are
  // still checked.
  for (const auto& [edge, count] : edges) {
    ASSERT_EQ(count, 1) << name << ": an edge is used twice in one direction";
    ASSERT_TRUE(edges.contains({edge.second, edge.first})) << name << ": an open edge";
  }
}

TEST(MeshPrimitivesClosedTest, ClosedShapesHaveNoHoles) {
  for (const Primitive& primitive : Primitives())
    if (primitive.closed) ExpectWatertight(primitive.make(), primitive.name);
}

// The shape name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, MeshPrimitivesTest, ::testing::ValuesIn(Primitives()),
                         [](const auto& info) { return info.param.name; });

TEST(MeshShadingTest, FlatShadingGivesEachTriangleItsFaceNormal) {
  MeshData flat = MeshPrimitives::Sphere(1, 8, 6, Shading::Flat);
  EXPECT_EQ(flat.VertexCount(), flat.indices.size());
  for (size_t t = 0; t < flat.TriangleCount(); ++t) {
    Vec3 n0 = flat.normals[t * 3];
    EXPECT_EQ(n0, flat.normals[t * 3 + 1]);
    EXPECT_EQ(n0, flat.normals[t * 3 + 2]);
  }
  // On a unit sphere about the origin the smooth normal at a point equals the point itself.
  MeshData smooth = MeshPrimitives::Sphere(1, 8, 6, Shading::Smooth);
  for (size_t i = 0; i < smooth.VertexCount(); ++i)
    EXPECT_LT(Vec3::Distance(smooth.normals[i], smooth.positions[i]), 1e-4f);
}

TEST(MeshShadingTest, RoundedBoxKeepsFlatFacesFlat) {
  MeshData mesh = MeshPrimitives::RoundedBox({2, 2, 2}, 0.25f);
  int onTopFace = 0;
  for (size_t i = 0; i < mesh.VertexCount(); ++i) {
    Vec3 p = mesh.positions[i];
    // Half the box is 1 and the rounding takes 0.25, so the flat part of the top reaches 0.75 in x
    // and z.
    if (std::fabs(p.x) <= 0.75f + 1e-4f && std::fabs(p.z) <= 0.75f + 1e-4f && p.y > 0) {
      EXPECT_NEAR(p.y, 1.0f, 1e-4f);
      EXPECT_LT(Vec3::Distance(mesh.normals[i], Vec3::Up()), 1e-4f);
      ++onTopFace;
    }
  }
  // Guards against a loop that matched nothing: a flat rectangle needs at least its four corners.
  EXPECT_GT(onTopFace, 3);
}

}  // namespace
}  // namespace tl::test
