#pragma once
// Private: a soft dark disc on the ground under a character, the shadow of a crowd's far members,
// which cost a shadow-map draw each but show there as a few pixels.
#include "platform/math/Mat4.h"
#include "platform/render/gl/DrawItem.h"

namespace tl {

struct BlobFootprint {
  Vec3 centre;          // on the ground under the body, in the rig's space
  float radius = 0.5f;  // in the rig's space
};

// The blob of a rig placed by `rigToWorld`; every blob shares one mesh and material, so that a
// crowd's blobs draw as one instanced batch.
DrawItem BlobShadowItem(const Mat4& rigToWorld, const BlobFootprint& footprint, int layer);

}  // namespace tl
