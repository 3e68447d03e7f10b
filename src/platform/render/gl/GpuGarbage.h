#pragma once
// Private: GL names waiting to be deleted in the context that made them. Resources can die at any
// time (also headless or with another context current), so they queue their names here instead.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace tl {

class GpuGarbage {
 public:
  void Buffer(GLuint name) { Queue(buffers_, name); }
  void VertexArray(GLuint name) { Queue(vertexArrays_, name); }
  void Texture(GLuint name) { Queue(textures_, name); }
  void Framebuffer(GLuint name) { Queue(framebuffers_, name); }
  void Renderbuffer(GLuint name) { Queue(renderbuffers_, name); }
  // Only with the owning context current.
  void Collect();

 private:
  static void Queue(std::vector<GLuint>& list, GLuint name) {
    if (name) list.push_back(name);
  }
  std::vector<GLuint> buffers_, vertexArrays_, textures_, framebuffers_, renderbuffers_;
};

// The owner a GPU mirror reports its names to; expired once the context is gone.
using GpuOwner = std::weak_ptr<GpuGarbage>;

}  // namespace tl
