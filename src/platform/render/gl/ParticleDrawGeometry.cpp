/*
 * Builds one quad per visible particle for a given camera. ViewBasis::Of takes the camera's
 * position and axes from the view matrix, the look's mode decides how a quad's half axes lie, and
 * AppendQuad turns centre and half axes into vertices and indices. Alpha-blended systems are put
 * in depth order first, which makes their result valid for that one view.
 */
#include "platform/render/gl/ParticleDrawGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/RenderView.h"

namespace tl {
namespace {

Vec3 Column(const Mat4& m, int c) { return {m.m[c][0], m.m[c][1], m.m[c][2]}; }

struct Axes {
  Vec3 centre, halfX, halfY;
};

// Positive rotations turn clockwise as the viewer sees them.
Axes Turned(Vec3 centre, Vec3 x, Vec3 y, float degrees, float width, float height) {
  float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  // At 90 degrees the half height points along x and the half width along -y: what was up is now
  // right, a clockwise quarter turn.
  return {centre, (x * c - y * s) * (width * 0.5f), (x * s + y * c) * (height * 0.5f)};
}

// Ignores the particle's rotation, since the motion sets the direction.
Axes Stretched(const ParticleSystem& system, const Particle& p, const ViewBasis& view, Vec3 centre,
               float size) {
  Vec3 velocity = system.WorldVelocity(p);
  // Removing the part along the view direction leaves the motion as it appears on screen. A
  // particle heading straight at the camera has none left, so the camera's up stands in.
  Vec3 onScreen = velocity - view.forward * Vec3::Dot(velocity, view.forward);
  Vec3 along = onScreen.Normalized();
  if (along == Vec3{}) along = view.up;
  // The speed is the full one, not the on-screen part. Size 0.2 with lengthScale 2, and speed 5
  // with speedScale 0.1, give 0.4 + 0.5 = 0.9; the centre then moves back 0.45, which puts the v =
  // 1 edge on the particle.
  float length = size * system.look.lengthScale + velocity.Length() * system.look.speedScale;
  Vec3 across = Vec3::Cross(along, view.forward).Normalized();
  // The particle is the head; the streak trails behind it.
  return {centre - along * (length * 0.5f), across * (size * system.look.aspect * 0.5f),
          along * (length * 0.5f)};
}

Axes AxesOf(const ParticleSystem& system, const Particle& p, const ViewBasis& view) {
  Vec3 centre = system.WorldPosition(p);
  float size = system.CurrentSize(p);
  float width = size * system.look.aspect;
  switch (system.look.mode) {
    case ParticleRenderMode::Billboard:
      return Turned(centre, view.right, view.up, p.rotation, width, size);
    case ParticleRenderMode::Horizontal:
      return Turned(centre, Vec3::Right(), Vec3::Forward(), p.rotation, width, size);
    case ParticleRenderMode::Stretched:
      return Stretched(system, p, view, centre, size);
  }
  return Turned(centre, view.right, view.up, p.rotation, width, size);
}

// Far particles first, so that nearer ones blend over them.
void SortBackToFront(const ParticleSystem& system, const ViewBasis& view,
                     std::vector<uint32_t>& order) {
  const auto& particles = system.Particles();
  // Indexed by particle, not by place in `order`, and worked out once so that comparisons stay
  // cheap.
  std::vector<float> depth(particles.size());
  for (size_t i = 0; i < particles.size(); ++i)
    depth[i] = Vec3::Dot(system.WorldPosition(particles[i]) - view.position, view.forward);
  // Stable, so particles at equal depth keep their order in the system instead of swapping at
  // random.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return depth[a] > depth[b]; });
}

}  // namespace

ViewBasis ViewBasis::Of(const RenderView& view) {
  // The inverse view matrix holds the camera's axes in columns 0 to 2 and its position in column
  // 3.
  Mat4 cameraToWorld = view.view.Inverse();
  return {Column(cameraToWorld, 3), Column(cameraToWorld, 0).Normalized(),
          Column(cameraToWorld, 1).Normalized(), Column(cameraToWorld, 2).Normalized(),
          view.projection.m[2][3] == 0};
}

Vec3 ViewBasis::ToViewer(Vec3 point) const {
  // Orthographic rays are parallel, so the direction is the same for any point. In perspective, a
  // point exactly at the camera has no direction and gets the same answer.
  if (orthographic) return -forward;
  Vec3 to = (position - point).Normalized();
  return to == Vec3{} ? -forward : to;
}

void AppendQuad(MeshData& out, Vec3 centre, Vec3 halfX, Vec3 halfY, Color color) {
  // Indices count from the vertices already present: with 8 of them the triangles are 8, 9, 10 and
  // 8, 10, 11. Positions, uvs and colours must have equal lengths on entry to stay matched.
  auto first = static_cast<uint32_t>(out.positions.size());
  out.positions.insert(out.positions.end(), {centre - halfX - halfY, centre - halfX + halfY,
                                             centre + halfX + halfY, centre + halfX - halfY});
  out.uvs.insert(out.uvs.end(), {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}});
  out.colors.insert(out.colors.end(), {color, color, color, color});
  out.indices.insert(out.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void BuildParticleQuads(const ParticleSystem& system, const ViewBasis& view, MeshData& out) {
  out = {};
  const auto& particles = system.Particles();
  std::vector<uint32_t> order(particles.size());
  std::iota(order.begin(), order.end(), 0u);
  // Additive light sums to the same result in either order, so the sort is spent on alpha blending
  // alone.
  if (system.look.blend == EffectBlend::AlphaBlend) SortBackToFront(system, view, order);
  out.positions.reserve(particles.size() * 4);
  for (uint32_t i : order) {
    const Particle& p = particles[i];
    Color color = system.CurrentColor(p);
    // When this skips all particles, `out` stays without indices and the caller has nothing to
    // draw.
    if (color.a <= 0 || system.CurrentSize(p) <= 0) continue;
    Axes axes = AxesOf(system, p, view);
    AppendQuad(out, axes.centre, axes.halfX, axes.halfY, color);
  }
}

}  // namespace tl
