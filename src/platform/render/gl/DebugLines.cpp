/*
 * Collects coloured line segments during a frame and draws them as one mesh of quads that face the
 * camera. Boxes, arcs, spheres and capsules all break down into AddLine calls, so Draw handles a
 * single shape. Input empties the list at the start of a frame; Draw leaves it alone, so several
 * views can show the same lines.
 */
#include "platform/render/gl/DebugLines.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshData.h"
#include "platform/render/gl/DrawItem.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Mesh.h"
#include "platform/render/gl/RenderView.h"
#include "platform/render/gl/Renderer.h"

namespace tl {
namespace {

// For a full circle; shorter arcs get a proportional share.
constexpr int kCircleSegments = 24;
// Just past the input phase, so lines added in the frame's first phase are not cleared.
constexpr int kOrder = system_order::kInput - 1;

Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Half the line's width in view units at view depth `z`: a fixed number of pixels at any depth.
float HalfWidthAt(const Mat4& projection, float z, float pixelsHigh) {
  // Projecting a point one unit up at this depth tells how many view units one NDC unit covers.
  // The screen is 2 NDC units high, so at 1000 pixels a pixel is 0.002, which is also kPixelWidth
  // / pixelsHigh: one pixel on each side of the line.
  Vec4 clip = projection * Vec4(0, 1, z, 1);
  float unitsPerNdc = std::abs(clip.w) / std::max(std::abs(clip.y), 1e-6f);
  return DebugLines::kPixelWidth / pixelsHigh * unitsPerNdc;
}

}  // namespace

DebugLines::DebugLines()
    : mesh_(std::make_unique<Mesh>(MeshData{}, "Debug Lines")),
      material_(std::make_unique<Material>(Shader::Unlit(), "Debug Lines")) {}

DebugLines::~DebugLines() = default;

DebugLines& DebugLines::Of(Engine& engine) {
  if (DebugLines* lines = engine.GetSystem<DebugLines>()) return *lines;
  return *engine.AddSystem(std::make_unique<DebugLines>(), kOrder);
}

void DebugLines::AddLine(Vec3 a, Vec3 b, Color color) { lines_.push_back({a, b, color}); }

void DebugLines::AddBox(Vec3 center, Vec3 halfExtents, Quat rotation, Color color) {
  // Bits 0, 1 and 2 of the number choose the sign on x, y and z: corner 5 is +x, -y, +z.
  auto corner = [&](int i) {
    Vec3 local{i & 1 ? halfExtents.x : -halfExtents.x, i & 2 ? halfExtents.y : -halfExtents.y,
               i & 4 ? halfExtents.z : -halfExtents.z};
    return center + rotation * local;
  };
  // Joining a corner only to those with one more bit set adds each of the 12 edges once: corner 0
  // starts three, corner 3 one, corner 7 none.
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) AddLine(corner(i), corner(i | bit), color);
}

void DebugLines::AddArc(Vec3 center, Vec3 u, Vec3 v, float radius, float fromDegrees, float degrees,
                        Color color) {
  // 180 degrees gives 12 segments. At least one is kept, since the angle below is divided by this
  // count.
  int segments = std::max(1, static_cast<int>(kCircleSegments * degrees / 360));
  auto at = [&](int i) {
    float angle = (fromDegrees + degrees * static_cast<float>(i) / segments) * kDeg2Rad;
    return center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
  };
  for (int i = 0; i < segments; ++i) AddLine(at(i), at(i + 1), color);
}

void DebugLines::AddSphere(Vec3 center, float radius, Quat rotation, Color color) {
  Vec3 x = rotation * Vec3::Right(), y = rotation * Vec3::Up(), z = rotation * Vec3::Forward();
  AddArc(center, x, y, radius, 0, 360, color);
  AddArc(center, y, z, radius, 0, 360, color);
  AddArc(center, z, x, radius, 0, 360, color);
}

void DebugLines::AddCapsule(Vec3 center, float radius, float height, int axis, Quat rotation,
                            Color color) {
  // The two axes after the chosen one, wrapping round, span the caps' circles: axis 1 gives up =
  // y, u = z, v = x.
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 up = rotation * axes[axis % 3], u = rotation * axes[(axis + 1) % 3],
       v = rotation * axes[(axis + 2) % 3];
  // Distance from the centre to each cap's centre: height 2 with radius 0.5 gives 0.5. A height
  // below the diameter gives 0, and the capsule is drawn as a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  Vec3 top = center + up * half, bottom = center - up * half;
  AddArc(top, u, v, radius, 0, 360, color);
  AddArc(bottom, u, v, radius, 0, 360, color);
  for (Vec3 side : {u, v}) {
    // The top half circle goes from +side over up to -side; the bottom one starts at 180 degrees
    // and so passes through -up.
    AddArc(top, side, up, radius, 0, 180, color);
    AddArc(bottom, side, up, radius, 180, 180, color);
    AddLine(top + side * radius, bottom + side * radius, color);
    AddLine(top - side * radius, bottom - side * radius, color);
  }
}

// Each line becomes a quad facing the camera, built in view space so its width is in pixels.
void DebugLines::Draw(Renderer& renderer, const RenderView& view) {
  if (lines_.empty()) return;
  float pixelsHigh = std::max(1.0f, renderer.ScreenHeight() * view.viewport.height);
  Mat4 toWorld = view.view.Inverse();
  MeshData data;
  data.positions.reserve(lines_.size() * 4);
  data.colors.reserve(lines_.size() * 4);
  data.indices.reserve(lines_.size() * 6);
  for (const Line& line : lines_) {
    Vec3 a = view.view.TransformPoint(line.a), b = view.view.TransformPoint(line.b);
    // Perpendicular to both the line and the view's depth axis, so the quad widens across the
    // screen.
    Vec3 side = Cross(b - a, Vec3::Forward()).Normalized();
    if (side == Vec3::Zero()) side = Vec3::Right();  // a line along the view ray
    // Each end gets its own width, as the ends may lie at different depths.
    Vec3 sa = side * HalfWidthAt(view.projection, a.z, pixelsHigh);
    Vec3 sb = side * HalfWidthAt(view.projection, b.z, pixelsHigh);
    auto first = static_cast<uint32_t>(data.positions.size());
    for (Vec3 p : {a - sa, a + sa, b + sb, b - sb}) {
      // Back to world space, because the item is drawn with an identity matrix and the view is
      // applied again.
      data.positions.push_back(toWorld.TransformPoint(p));
      data.colors.push_back(line.color);
    }
    // Both windings, since the side's direction depends on the line's.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
      data.indices.push_back(first + i);
  }
  mesh_->SetData(std::move(data));
  // The copy keeps the camera and target but clears nothing, so the lines are tested against the
  // scene's depth. Dropping the replacement shader and the layer mask keeps a camera's special
  // settings from recolouring or hiding them.
  RenderView over = view;
  over.clear = ClearMode::Nothing;
  over.shadows = false;
  over.replacementShader = nullptr;
  over.cullingMask = Layers::kEverything;
  DrawItem item{mesh_.get(), material_.get(), Mat4::Identity()};
  item.castShadows = false;
  renderer.Render(over, {&item, 1});
}

}  // namespace tl
