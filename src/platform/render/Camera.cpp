#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"
#include "platform/render/Screen.h"

namespace tl {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

// Keeps a point on the camera plane from dividing by zero; it then lands far off screen.
constexpr float kMinDepth = 1e-6f;

}  // namespace

void RenderTarget::Describe(Fields<RenderTarget>& f) {
  f.Field("id", &RenderTarget::id)
      .Field("width", &RenderTarget::width)
      .Field("height", &RenderTarget::height);
}

void Camera::Describe(Fields<Camera>& f) {
  f.Field("isMain", &Camera::isMain)
      .Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clear", &Camera::clear)
      .Field("clearColor", &Camera::clearColor)
      .Field("depth", &Camera::depth)
      .Field("overInterface", &Camera::overInterface)
      .Field("viewport", &Camera::viewport)
      .Field("target", &Camera::target)
      .Field("replacementShader", &Camera::replacementShader);
}

Camera* Camera::Main() {
  for (auto& ref : Registry())
    if (Camera* c = ref.Get(); c && c->isMain && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllByDepth() {
  std::vector<Camera*> out;
  for (auto& ref : Registry())
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::WhenEnabled() { Registry().emplace_back(this); }

void Camera::WhenDisabled() {
  std::erase_if(Registry(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

Mat4 Camera::ViewMatrix() const {
  // The inverse of the camera's placement without its scale.
  const Transform& t = GetTransform();
  Quat inverse = Quat::Inverse(t.Rotation());
  return Mat4::TRS(-(inverse * t.Position()), inverse, Vec3::One());
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) return Mat4::OrthographicLH(orthographicSize, Aspect(), nearClip, farClip);
  return Mat4::PerspectiveLH(fieldOfView, Aspect(), nearClip, farClip);
}

Rect Camera::PixelRect() const {
  Vec2 surface = target.id != 0
                     ? Vec2{static_cast<float>(target.width), static_cast<float>(target.height)}
                     : Screen::Size();
  return {viewport.x * surface.x, viewport.y * surface.y, viewport.width * surface.x,
          viewport.height * surface.y};
}

float Camera::Aspect() const {
  Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::ViewToViewport(Vec3 view) const {
  Mat4 p = ProjectionMatrix();
  Vec4 clip = p * Vec4{view, 1};
  float w = clip.w;
  if (std::fabs(w) < kMinDepth) w = w < 0 ? -kMinDepth : kMinDepth;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToView(Vec3 v) const {
  Mat4 p = ProjectionMatrix();
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  // Perspective divides x and y by the depth; orthographic does not.
  float scale = orthographic ? 1.0f : v.z;
  return {nx * scale / p.m[0][0], ny * scale / p.m[1][1], v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return ViewToViewport(ViewMatrix().TransformPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * ViewportToView(viewportPoint);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  Rect r = PixelRect();
  float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
  return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
  Vec3 nearPoint = ViewportToView({v.x, v.y, nearClip});
  Vec3 direction =
      orthographic ? Vec3::Forward() : ViewportToView({v.x, v.y, nearClip + 1}) - nearPoint;
  const Transform& t = GetTransform();
  Quat r = t.Rotation();
  return {t.Position() + r * nearPoint, (r * direction).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

}  // namespace tl
