#pragma once
// Per-frame geometry of particles, in world space for one camera: a quad per particle facing
// the camera (or stretched along its motion, or lying flat), alpha-blended ones back to front.
#include "platform/math/Mat4.h"
#include "platform/render/MeshData.h"

namespace tl {

class ParticleSystem;
struct RenderView;

// Where a camera stands and its axes in the world.
struct ViewBasis {
  Vec3 position;
  Vec3 right, up, forward;
  bool orthographic = false;
  static ViewBasis Of(const RenderView& view);
  // Towards the camera from a point, as the camera sees it.
  Vec3 ToViewer(Vec3 point) const;
};

// Replaces `out` with the quads of the system's live particles.
void BuildParticleQuads(const ParticleSystem& system, const ViewBasis& view, MeshData& out);

// Two triangles, wound clockwise seen from the side that Cross(halfX, halfY) points away from.
void AppendQuad(MeshData& out, Vec3 centre, Vec3 halfX, Vec3 halfY, Color color);

}  // namespace tl
