#include "platform/ui/gl/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/Texture.h"

namespace tl {
namespace {

UiVertex MakeVertex(Vec2 p, Vec2 uv, Rgba8 c) {
  return {p.x, p.y, uv.x, uv.y, {c.r, c.g, c.b, c.a}};
}

// UV of a point inside the rect, as the whole image maps it.
Vec2 UvAt(const UiImage& image, Vec2 p) {
  const Rect& r = image.rect;
  float fx = r.width != 0 ? (p.x - r.x) / r.width : 0,
        fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {LerpUnclamped(image.uv.u0, image.uv.u1, fx), LerpUnclamped(image.uv.v0, image.uv.v1, fy)};
}

void AppendLinearFill(const UiImage& image, std::vector<UiVertex>& out) {
  float amount = Clamp01(image.fillAmount);
  if (amount <= 0) return;
  Rect r = image.rect;
  UvRect uv = image.uv;
  bool fromStart = image.fillOrigin == 0;
  if (image.fill == ImageFill::Horizontal) {
    float w = r.width * amount, du = (uv.u1 - uv.u0) * amount;
    if (!fromStart)
      r.x = r.XMax() - w, uv.u0 = uv.u1 - du;
    else
      uv.u1 = uv.u0 + du;
    r.width = w;
  } else {
    float h = r.height * amount, dv = (uv.v1 - uv.v0) * amount;
    if (!fromStart)
      r.y = r.YMax() - h, uv.v0 = uv.v1 - dv;
    else
      uv.v1 = uv.v0 + dv;
    r.height = h;
  }
  ImageGeometry::AppendQuad(r, uv, image.color, out);
}

// Direction of the sweep's start for each radial origin: bottom, right, top, left.
constexpr Vec2 kRadialStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// A fan from the centre, swept from the origin edge; the rect's outline is star-shaped around
// its centre, so fan triangles through the corners the sweep passes cover the filled part exactly.
void AppendRadialFill(const UiImage& image, std::vector<UiVertex>& out) {
  float amount = Clamp01(image.fillAmount);
  const Rect& r = image.rect;
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  if (amount <= 0 || hw <= 0 || hh <= 0) return;
  Vec2 centre = r.Center();
  Vec2 start = kRadialStart[Clamp(image.fillOrigin, 0, 3)];
  float turn = image.fillClockwise ? -1.0f : 1.0f;  // y is up: clockwise turns negative
  auto direction = [&](float angle) {
    float c = std::cos(angle * turn), s = std::sin(angle * turn);
    return Vec2{start.x * c - start.y * s, start.x * s + start.y * c};
  };
  auto boundary = [&](Vec2 d) {
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : kMaxFloat;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : kMaxFloat;
    return centre + d * std::min(tx, ty);
  };
  float sweep = 2 * kPi * amount;
  std::vector<Vec2> rim{boundary(start)};
  // Corners sit between the start edge's middle and the next edges' middles.
  for (int k = 0; k < 4; ++k) {
    bool alongX = (image.fillOrigin + k) % 2 == 0;  // the edge the sweep crosses runs along x
    float half = alongX ? hw : hh, depth = alongX ? hh : hw;
    float corner = k * kPi / 2 + std::atan2(half, depth);
    if (corner < sweep) rim.push_back(boundary(direction(corner)));
  }
  rim.push_back(boundary(direction(sweep)));
  Rgba8 c = Rgba8::From(image.color);
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    out.push_back(MakeVertex(centre, UvAt(image, centre), c));
    out.push_back(MakeVertex(rim[i], UvAt(image, rim[i]), c));
    out.push_back(MakeVertex(rim[i + 1], UvAt(image, rim[i + 1]), c));
  }
}

void AppendSliced(const UiImage& image, std::vector<UiVertex>& out) {
  const Rect& r = image.rect;
  float texW = image.texture ? static_cast<float>(image.texture->Width()) : 1.0f;
  float texH = image.texture ? static_cast<float>(image.texture->Height()) : 1.0f;
  const Vec4& b = image.border;  // left, bottom, right, top
  // Corners shrink together when the rect is smaller than both borders.
  float sx = std::min(1.0f, r.width / std::max((b.x + b.z) * image.borderScale, 1e-6f));
  float sy = std::min(1.0f, r.height / std::max((b.y + b.w) * image.borderScale, 1e-6f));
  float xs[4] = {r.x, r.x + b.x * image.borderScale * sx, r.XMax() - b.z * image.borderScale * sx,
                 r.XMax()};
  float ys[4] = {r.y, r.y + b.y * image.borderScale * sy, r.YMax() - b.w * image.borderScale * sy,
                 r.YMax()};
  const UvRect& uv = image.uv;
  float us[4] = {uv.u0, uv.u0 + b.x / texW, uv.u1 - b.z / texW, uv.u1};
  float vs[4] = {uv.v0, uv.v0 + b.y / texH, uv.v1 - b.w / texH, uv.v1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        ImageGeometry::AppendQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                                  {us[i], vs[j], us[i + 1], vs[j + 1]}, image.color, out);
}

}  // namespace

void ImageGeometry::AppendQuad(const Rect& r, const UvRect& uv, Color color,
                               std::vector<UiVertex>& out) {
  Rgba8 c = Rgba8::From(color);
  UiVertex bl = MakeVertex({r.x, r.y}, {uv.u0, uv.v0}, c);
  UiVertex br = MakeVertex({r.XMax(), r.y}, {uv.u1, uv.v0}, c);
  UiVertex tr = MakeVertex({r.XMax(), r.YMax()}, {uv.u1, uv.v1}, c);
  UiVertex tl = MakeVertex({r.x, r.YMax()}, {uv.u0, uv.v1}, c);
  out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

void ImageGeometry::Append(const UiImage& image, std::vector<UiVertex>& out) {
  switch (image.fill) {
    case ImageFill::Horizontal:
    case ImageFill::Vertical:
      AppendLinearFill(image, out);
      return;
    case ImageFill::Radial360:
      AppendRadialFill(image, out);
      return;
    case ImageFill::None:
      break;
  }
  bool sliced =
      image.border.x > 0 || image.border.y > 0 || image.border.z > 0 || image.border.w > 0;
  if (sliced)
    AppendSliced(image, out);
  else
    AppendQuad(image.rect, image.uv, image.color, out);
}

}  // namespace tl
