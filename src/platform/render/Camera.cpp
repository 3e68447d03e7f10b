/*
 * Converts points between world, viewport and screen, builds the camera's matrices and keeps a
 * shared list of enabled cameras. WhenEnabled and WhenDisabled maintain that list; Main and
 * AllByDepth read it. A world point passes through ViewMatrix and ViewToViewport, and PixelRect
 * then scales it to pixels; the way back uses ViewportToView and the camera's placement. The view
 * depth travels unchanged in z, which is what makes the way back possible.
 */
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
std::vector<Ref<Camera>>& Cameras() {
  // Built on the first call. It holds Refs, so readers can skip cameras that no longer exist.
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
  // clipPlane and windows have no entry, so they do not travel with the described fields.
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
      .Field("replacementShader", &Camera::replacementShader)
      .Field("drawShadows", &Camera::drawShadows)
      .Field("drawEffects", &Camera::drawEffects)
      .Field("fullDetailRigs", &Camera::fullDetailRigs);
}

void Camera::CopySettings(const Camera& o) {
  // Copied field by field, so a new setting needs its own line. The transform is not touched: the
  // caller has to place the copy.
  isMain = o.isMain;
  orthographic = o.orthographic;
  fieldOfView = o.fieldOfView;
  orthographicSize = o.orthographicSize;
  nearClip = o.nearClip;
  farClip = o.farClip;
  cullingMask = o.cullingMask;
  clear = o.clear;
  clearColor = o.clearColor;
  depth = o.depth;
  viewport = o.viewport;
  target = o.target;
  replacementShader = o.replacementShader;
  clipPlane = o.clipPlane;
  drawShadows = o.drawShadows;
  drawEffects = o.drawEffects;
  fullDetailRigs = o.fullDetailRigs;
  windows = o.windows;
}

Camera* Camera::Main() {
  for (auto& ref : Cameras())
    if (Camera* c = ref.Get(); c && c->isMain && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllByDepth() {
  std::vector<Camera*> out;
  for (auto& ref : Cameras())
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the order they were enabled.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::WhenEnabled() { Cameras().emplace_back(this); }

void Camera::WhenDisabled() {
  // Entries whose camera is gone are cleared out along the way.
  std::erase_if(Cameras(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

Mat4 Camera::ViewMatrix() const {
  // The inverse of the camera's placement without its scale.
  const Transform& t = GetTransform();
  Quat inverse = Quat::Inverse(t.Rotation());
  // Rotating p - position by the inverse equals rotating p and adding the negated, rotated
  // position. An unrotated camera at z = -10 gets a translation of +10, so the world origin lies
  // 10 in front of it.
  return Mat4::TRS(-(inverse * t.Position()), inverse, Vec3::One());
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) return Mat4::OrthographicLH(orthographicSize, Aspect(), nearClip, farClip);
  Mat4 projection = Mat4::PerspectiveLH(fieldOfView, Aspect(), nearClip, farClip);
  // An all-zero plane means none. The orthographic path has returned by now and ignores the plane.
  return clipPlane == Vec4{} ? projection : WithClipPlane(projection);
}

// The oblique near plane: the projection's depth row becomes the clip plane in camera space
// (less the w row), scaled so that the far plane still passes through the frustum's far corner.
Mat4 Camera::WithClipPlane(Mat4 p) const {
  // A plane goes to camera space by the transpose of the matrix that takes points the other way,
  // so each component is the dot product of a column of toWorld with the plane. m is indexed by
  // column first.
  Mat4 toWorld = ViewMatrix().Inverse();
  Vec4 w = clipPlane;
  auto column = [&](int c) {
    return toWorld.m[c][0] * w.x + toWorld.m[c][1] * w.y + toWorld.m[c][2] * w.z +
           toWorld.m[c][3] * w.w;
  };
  Vec4 c{column(0), column(1), column(2), column(3)};
  auto sign = [](float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; };
  // The far corner on the side the plane's normal points to, taken from clip space back to camera
  // space.
  Vec4 q = p.Inverse() * Vec4{sign(c.x), sign(c.y), 1, 1};
  float dot = c.x * q.x + c.y * q.y + c.z * q.z + c.w * q.w;
  float wRow = p.m[0][3] * q.x + p.m[1][3] * q.y + p.m[2][3] * q.z + p.m[3][3] * q.w;
  // The corner lies almost on the plane, and the scale would blow up; the ordinary near plane
  // stays.
  if (std::fabs(dot) < 1e-12f) return p;
  float k = 2.0f * wRow / dot;
  // The new depth is k times the plane's value, less w. On the plane that gives -w, the near
  // limit; at the corner k makes it 2w - w = w, the far limit.
  p.m[0][2] = k * c.x - p.m[0][3];
  p.m[1][2] = k * c.y - p.m[1][3];
  p.m[2][2] = k * c.z - p.m[2][3];
  p.m[3][2] = k * c.w - p.m[3][3];
  return p;
}

Rect Camera::PixelRect() const {
  // A target's own size takes the place of the screen's. A viewport of {0.5, 0, 0.5, 1} on 800 by
  // 600 gives {400, 0, 400, 600}.
  Vec2 surface = target.id != 0
                     ? Vec2{static_cast<float>(target.width), static_cast<float>(target.height)}
                     : Screen::Size();
  return {viewport.x * surface.x, viewport.y * surface.y, viewport.width * surface.x,
          viewport.height * surface.y};
}

float Camera::Aspect() const {
  Rect r = PixelRect();
  // A surface without height, such as a target whose size is not set, gets a square aspect instead
  // of a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::ViewToViewport(Vec3 view) const {
  Mat4 p = ProjectionMatrix();
  Vec4 clip = p * Vec4{view, 1};
  float w = clip.w;
  if (std::fabs(w) < kMinDepth) w = w < 0 ? -kMinDepth : kMinDepth;
  // Clip coordinates from -1 to 1 become 0 to 1. A point behind the camera still gets an x and y,
  // so callers have to check for a negative z.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToView(Vec3 v) const {
  Mat4 p = ProjectionMatrix();
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  // Perspective divides x and y by the depth; orthographic does not.
  float scale = orthographic ? 1.0f : v.z;
  // Undoes the projection with its two diagonal scales alone; a clip plane changes just the depth
  // row and does not disturb this. With a 90 degree view and aspect 1, viewport (1, 0.5) at depth
  // 10 gives (10, 0, 10).
  return {nx * scale / p.m[0][0], ny * scale / p.m[1][1], v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return ViewToViewport(ViewMatrix().TransformPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const {
  const Transform& t = GetTransform();
  // Leaves out the transform's scale, as ViewMatrix does, so that the two conversions stay
  // inverses.
  return t.Position() + t.Rotation() * ViewportToView(viewportPoint);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  Rect r = PixelRect();
  // An empty rectangle is treated as one pixel wide or high, which avoids a division by zero.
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
  // In perspective, the same viewport point one unit deeper gives the direction; orthographic rays
  // all run straight forward.
  Vec3 nearPoint = ViewportToView({v.x, v.y, nearClip});
  Vec3 direction =
      orthographic ? Vec3::Forward() : ViewportToView({v.x, v.y, nearClip + 1}) - nearPoint;
  const Transform& t = GetTransform();
  Quat r = t.Rotation();
  // Away from the centre the difference is longer than 1, and Ray promises a unit direction.
  return {t.Position() + r * nearPoint, (r * direction).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  // The depth of 0 is not used: the ray takes its start from nearClip.
  Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

}  // namespace tl
