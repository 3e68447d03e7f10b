#pragma once
// A mesh shared by the renderers that draw it; uploaded when first drawn, so it exists headless.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/MeshData.h"

namespace tl {

struct GpuMesh;

class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  const MeshData& Data() const { return data_; }
  void SetData(MeshData data);
  const MeshBounds& Bounds() const { return bounds_; }
  // A sphere around the bounds, for culling.
  float BoundingRadius() const { return radius_; }
  uint64_t Version() const { return version_; }

 private:
  friend class GlDevice;

  std::string name_;
  MeshData data_;
  MeshBounds bounds_;
  float radius_ = 0;
  uint64_t version_ = 1;
  mutable std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace tl
