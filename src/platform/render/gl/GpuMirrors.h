#pragma once
// Private: the GPU copies of meshes, textures and render targets. Each returns its names to the
// context that made them when it dies.
#include <epoxy/gl.h>

#include <cstdint>

#include "platform/render/gl/GpuGarbage.h"

namespace tl {

struct GpuMesh {
  GpuOwner owner;
  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
  uint64_t version = 0;
  ~GpuMesh() {
    if (auto garbage = owner.lock()) {
      garbage->VertexArray(vertexArray);
      garbage->Buffer(vertexBuffer);
      garbage->Buffer(indexBuffer);
    }
  }
};

struct GpuTexture {
  GpuOwner owner;
  GLuint texture = 0;
  uint64_t version = 0;
  ~GpuTexture() {
    if (auto garbage = owner.lock()) garbage->Texture(texture);
  }
};

struct GpuTarget {
  GpuOwner owner;
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
  ~GpuTarget() {
    if (auto garbage = owner.lock()) {
      garbage->Framebuffer(framebuffer);
      garbage->Texture(colour);
      garbage->Renderbuffer(depth);
    }
  }
};

}  // namespace tl
