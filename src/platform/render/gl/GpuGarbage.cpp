/*
 * Deletes the queued GL names, one kind at a time, in the context that is current.
 */
#include "platform/render/gl/GpuGarbage.h"

namespace tl {
namespace {
// Clearing the list matters: GL may hand a deleted name out again, and a second deletion would
// then destroy the new object.
void Release(std::vector<GLuint>& names, void (*remove)(GLsizei, const GLuint*)) {
  if (names.empty()) return;
  remove(static_cast<GLsizei>(names.size()), names.data());
  names.clear();
}
}  // namespace

void GpuGarbage::Collect() {
  Release(buffers_, [](GLsizei n, const GLuint* p) { glDeleteBuffers(n, p); });
  Release(vertexArrays_, [](GLsizei n, const GLuint* p) { glDeleteVertexArrays(n, p); });
  Release(textures_, [](GLsizei n, const GLuint* p) { glDeleteTextures(n, p); });
  Release(framebuffers_, [](GLsizei n, const GLuint* p) { glDeleteFramebuffers(n, p); });
  Release(renderbuffers_, [](GLsizei n, const GLuint* p) { glDeleteRenderbuffers(n, p); });
}

}  // namespace tl
