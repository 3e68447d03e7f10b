#include "platform/render/gl/Mesh.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/gl/GpuMirrors.h"

namespace tl {

Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)) { SetData(std::move(data)); }

Mesh::~Mesh() = default;

void Mesh::SetData(MeshData data) {
  if (!data.IsValid()) {
    Log::Error("Mesh {} has mismatched attributes or indices out of range; it stays empty", name_);
    data = {};
  }
  data_ = std::move(data);
  bounds_ = data_.Bounds();
  Vec3 centre = bounds_.Center();
  radius_ = 0;
  for (const Vec3& p : data_.positions) radius_ = std::max(radius_, Vec3::Distance(p, centre));
  ++version_;
}

}  // namespace tl
