/*
 * Builds the quad that sprites share, once, and the matrix that places it for one sprite and
 * camera.
 */
#include "platform/render/gl/SpriteDraw.h"

#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/ParticleDrawGeometry.h"

namespace tl::SpriteDraw {

const std::shared_ptr<const Mesh>& UnitQuad() {
  static const std::shared_ptr<const Mesh> quad = [] {
    MeshData data;
    AppendQuad(data, {}, {0.5f, 0, 0}, {0, 0.5f, 0}, Color::White());
    data.normals.assign(4, Vec3::Back());
    return std::make_shared<const Mesh>(std::move(data), "SpriteQuad");
  }();
  return quad;
}

Mat4 ModelOf(const SpriteRenderer& sprite, const ViewBasis& view) {
  const Transform& t = sprite.GetTransform();
  Quat rotation = sprite.facing == SpriteFacing::Billboard
                      ? Quat::LookRotation(view.forward, view.up)
                      : t.Rotation();
  Vec3 scale = Vec3::Scale(t.LossyScale(), {sprite.size.x, sprite.size.y, 1});
  // In unit-quad space, before scaling: pivot (0.5, 0) gives offset (0, 0.5), putting the object's
  // position on the bottom edge. The flip applies before this offset, so it mirrors about the
  // quad's centre and the covered area stays put.
  Vec3 offset{0.5f - sprite.pivot.x, 0.5f - sprite.pivot.y, 0};
  Vec3 flip{sprite.flipX ? -1.0f : 1.0f, sprite.flipY ? -1.0f : 1.0f, 1};
  return Mat4::TRS(t.Position(), rotation, scale) * Mat4::TRS(offset, Quat::Identity(), flip);
}

}  // namespace tl::SpriteDraw
