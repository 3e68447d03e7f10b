/*
 * Joins the parts of a mesh into one set of buffers and remembers which index range each part
 * occupies. Both constructors and the single-part SetData end in the SetData that takes a vector,
 * which also refreshes bounds, radius and version.
 */
#include "platform/render/gl/Mesh.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/gl/GpuMirrors.h"

namespace tl {

Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)) { SetData(std::move(data)); }

Mesh::Mesh(std::vector<MeshData> submeshes, std::string name) : name_(std::move(name)) {
  SetData(std::move(submeshes));
}

Mesh::~Mesh() = default;

void Mesh::SetData(MeshData data) {
  std::vector<MeshData> one;
  one.push_back(std::move(data));
  SetData(std::move(one));
}

void Mesh::SetData(std::vector<MeshData> submeshes) {
  MeshData all;
  submeshes_.clear();
  for (const MeshData& part : submeshes) {
    if (!part.IsValid()) {
      Log::Error("Mesh {} has mismatched attributes or indices out of range; it stays empty",
                 name_);
      all = {};
      submeshes_.clear();
      break;
    }
    // Read before Append grows the buffer: parts of 36 and 6 indices get the ranges {0, 36} and
    // {36, 6}.
    auto first = static_cast<uint32_t>(all.indices.size());
    all.Append(part);
    submeshes_.push_back({first, static_cast<uint32_t>(part.indices.size())});
  }
  // Submesh clamps to SubmeshCount() - 1, so one range must exist even when it is empty.
  if (submeshes_.empty()) submeshes_.push_back({});
  data_ = std::move(all);
  bounds_ = data_.Bounds();
  Vec3 centre = bounds_.Center();
  radius_ = 0;
  for (const Vec3& p : data_.positions) radius_ = std::max(radius_, Vec3::Distance(p, centre));
  ++version_;
}

IndexRange Mesh::Submesh(int index) const {
  return submeshes_[static_cast<size_t>(std::clamp(index, 0, SubmeshCount() - 1))];
}

}  // namespace tl
