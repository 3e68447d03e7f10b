/*
 * Keeps the depth texture and framebuffer that shadow casters draw into, and works out the light
 * matrix that fits them. Ensure has to run before BeginCasting, which binds and clears whatever
 * Ensure made. FitLight is static and makes no GL calls, so its resolution must be the map's own
 * for the texel snapping to match.
 */
#include "platform/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// Casters up to this far behind the fitted sphere (towards the light) still cast.
constexpr float kCasterReach = 60.0f;

float NdcDepthAt(const Mat4& projection, float viewDepth) {
  Vec4 clip = projection * Vec4{0, 0, viewDepth, 1};
  return clip.w != 0 ? clip.z / clip.w : clip.z;
}

}  // namespace

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
  // GL ignores the name 0 here, so a map that was never allocated can be released too.
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
}

void ShadowMap::Ensure(int resolution) {
  resolution = std::max(resolution, 1);
  if (resolution == resolution_) return;
  Release();
  resolution_ = resolution;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  // BeginCasting attaches and clears the new texture but leaves its own framebuffer bound, so the
  // caller's binding is saved and put back.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  BeginCasting();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

void ShadowMap::BeginCasting() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glViewport(0, 0, resolution_, resolution_);
  // glClear obeys both the scissor box and the depth mask; either could leave old depths in the
  // map.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

Mat4 ShadowMap::FitLight(const Mat4& view, const Mat4& projection, Vec3 lightDirection,
                         float distance, int resolution) {
  Mat4 toWorld = (projection * view).Inverse();
  // Capped at the far plane, so a large distance never reaches past the view volume.
  float farNdc = std::min(NdcDepthAt(projection, distance), 1.0f);
  Vec3 corners[8];
  int n = 0;
  for (float z : {-1.0f, farNdc})
    for (float y : {-1.0f, 1.0f})
      for (float x : {-1.0f, 1.0f}) corners[n++] = toWorld.TransformPoint({x, y, z});
  Vec3 centre{};
  for (const Vec3& c : corners) centre += c / 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, Vec3::Distance(c, centre));
  radius = std::ceil(radius * 4.0f) / 4.0f;  // a steady size keeps texels steady

  Vec3 dir = lightDirection.Normalized();
  // A nearly vertical light would be parallel to the usual up vector and leave LookAt without a
  // sideways axis.
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  Mat4 axes = Mat4::LookAtLH(Vec3{}, dir, up);
  Vec3 local = axes.TransformPoint(centre);
  // World size of one texel: radius 16 at resolution 1024 gives 0.03125, so a local x of 0.1 snaps
  // to 0.09375.
  float texel = 2 * radius / std::max(resolution, 1);
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = axes.Inverse().TransformPoint(local);

  Vec3 eye = centre - dir * (radius + kCasterReach);
  Mat4 lightView = Mat4::LookAtLH(eye, centre, up);
  return Mat4::OrthographicLH(radius, 1.0f, 0.0f, 2 * radius + kCasterReach) * lightView;
}

}  // namespace tl
