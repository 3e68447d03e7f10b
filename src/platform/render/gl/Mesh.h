#pragma once
// A mesh shared by the renderers that draw it; uploaded when first drawn, so it exists headless.
// It may hold several submeshes, one per material slot of a renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/MeshData.h"

namespace tl {

struct GpuMesh;

struct IndexRange {
  uint32_t first = 0, count = 0;
};

class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = {});
  // The parts become submeshes in order.
  explicit Mesh(std::vector<MeshData> submeshes, std::string name = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  const MeshData& Data() const { return data_; }
  void SetData(MeshData data);
  void SetData(std::vector<MeshData> submeshes);
  int SubmeshCount() const { return static_cast<int>(submeshes_.size()); }
  // Clamped to the last submesh.
  IndexRange Submesh(int index) const;
  const MeshBounds& Bounds() const { return bounds_; }
  // A sphere around the bounds, for culling.
  float BoundingRadius() const { return radius_; }
  uint64_t Version() const { return version_; }
  // A coarser twin for models drawn far away or in crowds; null when there is none.
  const std::shared_ptr<const Mesh>& LowDetail() const { return lowDetail_; }
  void SetLowDetail(std::shared_ptr<const Mesh> mesh) { lowDetail_ = std::move(mesh); }

 private:
  friend class GlDevice;

  std::string name_;
  MeshData data_;
  std::vector<IndexRange> submeshes_;
  MeshBounds bounds_;
  float radius_ = 0;
  uint64_t version_ = 1;
  std::shared_ptr<const Mesh> lowDetail_;
  mutable std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace tl
