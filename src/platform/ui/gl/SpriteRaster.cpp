/*
 * Paints a shape description into a bitmap by evaluating signed distances at pixel centres. Render
 * runs Check first, then for each pixel lays the result of Shapes over the shadow and outline from
 * Beneath, in premultiplied colour, and stores it through Straight as plain colour with separate
 * alpha. BleedIntoClear comes last because it needs the finished bitmap to tell painted pixels
 * from clear ones.
 */
#include "platform/ui/gl/SpriteRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/data/LoadReport.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/gl/SpriteAsset.h"
#include "platform/ui/gl/SpriteShapeDistance.h"

namespace tl {
namespace {

// Start value for the running minimum in Silhouette: with no shapes the distance stays this large
// and covers nothing.
constexpr float kFar = 1e6f;

// Premultiplied, so that painting one over another is a plain sum.
struct Paint {
  float r = 0, g = 0, b = 0, a = 0;
  static Paint Of(Color c, float coverage) {
    float a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
  }
  // What lies below keeps the share the top lets through: a top alpha of 0.25 over opaque paint
  // keeps 0.75 of it, and alpha stays 0.25 + 0.75 = 1.
  void Cover(const Paint& top) {
    float keep = 1 - top.a;
    r = top.r + r * keep, g = top.g + g * keep, b = top.b + b * keep, a = top.a + a * keep;
  }
  void Scale(float s) { r *= s, g *= s, b *= s, a *= s; }
};

// A ramp one pixel wide, centred on the outline: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives
// 0.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

// The distance to the outline of everything the shapes paint, cuts taken out.
float Silhouette(const std::vector<SpriteShape>& shapes, Vec2 p) {
  float d = kFar;
  for (const SpriteShape& s : shapes) {
    float ds = SpriteShapeDistance(s, p);
    // Painting takes the smaller distance, a cut the larger of the distance so far and its own
    // negated one: 3 pixels inside a cut, ds is -3 and d becomes at least 3, outside. Order
    // matters, as a later shape can fill a cut again.
    d = s.cut ? std::max(d, -ds) : std::min(d, ds);
  }
  return d;
}

Paint Shapes(const std::vector<SpriteShape>& shapes, Vec2 p) {
  Paint paint;
  for (const SpriteShape& s : shapes) {
    float coverage = Coverage(SpriteShapeDistance(s, p));
    if (coverage <= 0) continue;
    if (s.cut)
      paint.Scale(1 - coverage);
    else
      paint.Cover(Paint::Of(s.color, coverage));
  }
  return paint;
}

Paint Beneath(const SpriteAsset& asset, Vec2 p) {
  Paint paint;
  const SpriteShadow& shadow = asset.shadow;
  float grow = std::max(asset.outline.width, 0.0f);
  if (shadow.color.a > 0) {
    // Sampling at the point minus the offset moves the shadow by plus the offset. Subtracting grow
    // lets it follow the outline's outer edge.
    float d = Silhouette(asset.shapes, p - shadow.offset) - grow;
    // The fade is centred on that edge and at least one pixel wide: blur 8 gives soft 4, full
    // strength at d = -4 and nothing at d = 4.
    float soft = std::max(shadow.blur, 1.0f) * 0.5f;
    paint.Cover(Paint::Of(shadow.color, 1 - SmoothStep(-soft, soft, d)));
  }
  if (grow > 0)
    paint.Cover(Paint::Of(asset.outline.color, Coverage(Silhouette(asset.shapes, p) - grow)));
  return paint;
}

// Linear filtering mixes the colour of see-through pixels into the edges: give them the colour
// of the painted pixels next to them, two pixels deep.
void BleedIntoClear(Bitmap& bitmap) {
  int w = bitmap.Width(), h = bitmap.Height();
  std::vector<bool> known(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = bitmap.At(x, y).a > 0;
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass reads the state from before it and writes to copies. Otherwise a pixel just filled
    // would feed its neighbours at once and smear colour along the scan.
    std::vector<bool> next = known;
    Bitmap source = bitmap;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (known[static_cast<size_t>(y) * w + x]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
          for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
            if (!known[static_cast<size_t>(ny) * w + nx]) continue;
            Rgba8 c = source.At(nx, ny);
            r += c.r, g += c.g, b += c.b, ++n;
          }
        if (n == 0) continue;
        bitmap.Set(x, y,
                   {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                    static_cast<uint8_t>(b / n), 0});
        next[static_cast<size_t>(y) * w + x] = true;
      }
    known = std::move(next);
  }
}

Rgba8 Straight(const Paint& p) {
  // Dividing by alpha undoes the premultiplication, so clear pixels must leave before it.
  if (p.a <= 0) return {};
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
  return {byte(p.r / p.a), byte(p.g / p.a), byte(p.b / p.a), byte(p.a)};
}

bool Check(const SpriteAsset& asset, const std::string& file, LoadReport& report) {
  auto problem = [&](const char* field, std::string message) {
    report.Error({file, "", "Sprite", field, std::move(message)});
    return false;
  };
  if (asset.size.x < 1 || asset.size.y < 1 || asset.size.x > SpriteRaster::kMaxSize ||
      asset.size.y > SpriteRaster::kMaxSize)
    return problem(
        "size", "a sprite is 1 to " + std::to_string(SpriteRaster::kMaxSize) + " pixels each way");
  const Vec4& b = asset.border;
  if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > asset.size.x ||
      b.y + b.w > asset.size.y)
    return problem("border", "the borders must fit in the sprite");
  if (asset.pixelsPerUnit <= 0) return problem("pixelsPerUnit", "must be above 0");
  for (size_t i = 0; i < asset.shapes.size(); ++i) {
    const SpriteShape& s = asset.shapes[i];
    size_t n = s.points.size();
    bool triangle = s.shape == SpriteShapeKind::Triangle;
    if ((triangle && n != 3) || (s.shape == SpriteShapeKind::Polygon && n < 3))
      return problem("shapes",
                     "shape " + std::to_string(i) +
                         (triangle ? " needs three points" : " needs three points or more"));
  }
  return true;
}

}  // namespace

Bitmap SpriteRaster::Render(const SpriteAsset& asset, const std::string& file, LoadReport& report) {
  if (!Check(asset, file, report)) return {};
  int w = static_cast<int>(std::lround(asset.size.x)),
      h = static_cast<int>(std::lround(asset.size.y));
  Bitmap bitmap(w, h);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      // Centres line up with the ramp in Coverage: for a right edge at x = 10, pixel 9 (centre
      // 9.5, distance -0.5) is fully covered and pixel 10 is not.
      Vec2 p{x + 0.5f, row + 0.5f};
      Paint paint = Beneath(asset, p);
      paint.Cover(Shapes(asset.shapes, p));
      bitmap.Set(x, h - 1 - row, Straight(paint));  // bitmap rows run top down
    }
  BleedIntoClear(bitmap);
  return bitmap;
}

}  // namespace tl
