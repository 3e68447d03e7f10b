#pragma once
// Per-frame geometry of a trail for one camera: a ribbon through its points and its live head,
// turned about its own line to face the camera, in world space.
#include "platform/render/MeshData.h"

namespace tl {

class TrailRenderer;
struct ViewBasis;

// Replaces `out` with the ribbon; empty when fewer than two points join.
void BuildTrailStrip(const TrailRenderer& trail, const ViewBasis& view, MeshData& out);

}  // namespace tl
