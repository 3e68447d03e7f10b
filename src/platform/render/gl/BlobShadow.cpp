#include "platform/render/gl/BlobShadow.h"

#include <memory>

#include "platform/render/MeshPrimitives.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/Textures.h"

namespace tl {
namespace {

// Lifted off the ground so that it does not fight the ground's depth.
constexpr float kLift = 0.03f;

const Mesh& BlobMesh() {
  static const Mesh mesh(MeshPrimitives::Plane({2, 2}), "Blob Shadow");
  return mesh;
}

// About as dark as the shadow map's shade on the ground.
const Material& BlobMaterial() {
  static const Material material = [] {
    Material m(Shader::UnlitTransparent(), "Blob Shadow");
    m.SetTexture("_MainTex", Textures::RadialGradient(64, 1.0f, 0.8f));
    m.SetColor("_Color", Color{0.05f, 0.05f, 0.1f, 1});
    m.SetFloat("_Transparency", 0.4f);
    return m;
  }();
  return material;
}

}  // namespace

DrawItem BlobShadowItem(const Mat4& rigToWorld, const BlobFootprint& footprint, int layer) {
  Vec3 centre = rigToWorld.TransformPoint(footprint.centre);
  float scale = Vec3{rigToWorld.m[0][0], rigToWorld.m[0][1], rigToWorld.m[0][2]}.Length();
  float radius = footprint.radius * scale;
  // Flat on the ground whatever the rig's turn or lean.
  Mat4 place = Mat4::TRS(centre + Vec3{0, kLift, 0}, Quat::Identity(), {radius, 1, radius});
  DrawItem item;
  item.mesh = &BlobMesh();
  item.material = &BlobMaterial();
  item.model = place;
  item.layer = layer;
  item.castShadows = false;
  return item;
}

}  // namespace tl
