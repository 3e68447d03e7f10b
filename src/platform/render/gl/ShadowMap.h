#pragma once
// Private: the depth map of the directional light, fitted around the part of the view where
// shadows are drawn.
#include <epoxy/gl.h>

#include "platform/math/Mat4.h"

namespace tl {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // (Re)allocates when the resolution changes; a fresh map reads as fully lit.
  void Ensure(int resolution);
  // Binds the map as the target, with its viewport, and clears it.
  void BeginCasting();
  GLuint Texture() const { return texture_; }
  int Resolution() const { return resolution_; }

  // Light projection * view covering the view volume up to `distance` from the camera; its
  // centre snaps to whole texels so that shadows do not shimmer while the camera moves.
  static Mat4 FitLight(const Mat4& view, const Mat4& projection, Vec3 lightDirection,
                       float distance, int resolution);

 private:
  void Release();

  GLuint texture_ = 0, framebuffer_ = 0;
  int resolution_ = 0;
};

}  // namespace tl
