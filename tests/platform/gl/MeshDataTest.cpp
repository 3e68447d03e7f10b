/*
 * Checks mesh building and editing on plain data, mostly by asking whether triangles still face
 * the way their normals point. The last test hands broken data to a Mesh to see it refused.
 */
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/gl/Mesh.h"

namespace tl::test {
namespace {

// The cross product of two edges gives the side a triangle faces, and its dot with the first
// corner's normal must be positive. A triangle without area gives 0 and fails; an empty mesh
// passes. Indices and normals must be valid beforehand.
bool FacesMatchNormals(const MeshData& mesh) {
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const uint32_t* i = &mesh.indices[t * 3];
    Vec3 face = Vec3::Cross(mesh.positions[i[1]] - mesh.positions[i[0]],
                            mesh.positions[i[2]] - mesh.positions[i[0]]);
    if (Vec3::Dot(face, mesh.normals[i[0]]) <= 0) return false;
  }
  return true;
}

TEST(MeshDataTest, AppendPlacesTheOtherMeshAndFillsMissingAttributes) {
  MeshData body = MeshPrimitives::Box();
  body.SetColor(Color::Red());
  MeshData hat = MeshPrimitives::Quad();
  // The index of the first appended vertex, used below to find the quad's normals.
  size_t before = body.VertexCount();
  body.Append(hat, Mat4::TRS({0, 2, 0}, Quat::Euler(0, 90, 0), {2, 2, 2}));
  ASSERT_TRUE(body.IsValid());
  EXPECT_EQ(body.colors[0], Color::Red());
  EXPECT_EQ(body.colors.back(), Color::White()) << "the quad had no colours";
  // The quad faced -Z; a quarter turn about up takes -Z to -X.
  EXPECT_LT(Vec3::Distance(body.normals[before], Vec3::Left()), 1e-5f);
  // The quad reaches 0.5 above its centre, doubled to 1 and raised by 2.
  EXPECT_NEAR(body.Bounds().max.y, 3.0f, 1e-5f);
  EXPECT_TRUE(FacesMatchNormals(body));
}

TEST(MeshDataTest, MirroringTransformKeepsTrianglesFacingTheirNormals) {
  MeshData mesh = MeshPrimitives::Cone();
  // A flip along one axis reverses the winding, so Transform has to reverse the triangles as well.
  mesh.Transform(Mat4::TRS({}, {}, {-1, 1, 1}));
  EXPECT_TRUE(FacesMatchNormals(mesh));
  MeshData squashed = MeshPrimitives::Sphere();
  squashed.Transform(Mat4::TRS({}, {}, {3, 1, 1}));
  EXPECT_TRUE(FacesMatchNormals(squashed));
  // A stretched sphere's normal at its side still points straight out along x.
  for (size_t i = 0; i < squashed.VertexCount(); ++i) {
    // The sphere's side at 0.5 lands on 0.5 * 3 = 1.5, so this picks the outermost vertices.
    if (squashed.positions[i].x > 1.499f) {
      EXPECT_GT(squashed.normals[i].x, 0.999f);
    }
  }
}

TEST(MeshDataTest, FlattenedAndRecalculatedNormals) {
  MeshData smooth = MeshPrimitives::Sphere(1, 24, 16);
  MeshData flat = smooth.Flattened();
  // Flat shading shares no vertices: each triangle gets three of its own.
  EXPECT_EQ(flat.VertexCount(), smooth.TriangleCount() * 3);
  EXPECT_TRUE(FacesMatchNormals(flat));
  MeshData recalculated = smooth;
  recalculated.RecalculateNormals();
  // Interior vertices of the sphere come back close to the true normals.
  for (size_t i = 0; i < smooth.VertexCount(); ++i) {
    if (std::fabs(smooth.positions[i].y) < 0.6f) {
      // A dot of 0.99 allows about 8 degrees between the two normals.
      EXPECT_GT(Vec3::Dot(recalculated.normals[i], smooth.normals[i]), 0.99f);
    }
  }
}

TEST(MeshDataTest, HullNormalsAreSharedAcrossHardEdges) {
  MeshData box = MeshPrimitives::Box();
  std::vector<Vec3> hull = box.SmoothNormalsByPosition();
  // The three face normals added up and normalised, about 0.577 on each axis.
  Vec3 corner = Vec3{1, 1, 1}.Normalized();
  int atCorner = 0;
  for (size_t i = 0; i < box.VertexCount(); ++i)
    if (box.positions[i] == Vec3{0.5f, 0.5f, 0.5f}) {
      EXPECT_LT(Vec3::Distance(hull[i], corner), 1e-5f);
      ++atCorner;
    }
  EXPECT_EQ(atCorner, 3) << "three faces meet at the corner";
}

TEST(MeshDataTest, InvalidDataIsRefusedWithAnError) {
  MeshData bad = MeshPrimitives::Quad();
  // Three indices go in, so the count stays a multiple of three and only the out-of-range 99 is
  // wrong.
  bad.indices.push_back(99);
  bad.indices.push_back(0);
  bad.indices.push_back(1);
  EXPECT_FALSE(bad.IsValid());
  MeshData uneven = MeshPrimitives::Quad();
  uneven.colors.resize(1);
  EXPECT_FALSE(uneven.IsValid());
  LogCapture log;
  Mesh mesh(bad, "broken");
  EXPECT_EQ(mesh.Data().TriangleCount(), 0u);
  EXPECT_TRUE(log.Contains("broken"));
}

}  // namespace
}  // namespace tl::test
