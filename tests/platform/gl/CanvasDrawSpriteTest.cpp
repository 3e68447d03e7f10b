/*
 * Draws sprites from descriptions of shapes and probes single pixels to see what was painted. The
 * first tests build a SpriteAsset in code and hand it straight to SpriteRaster; the later ones go
 * through files and Assets, where a PNG beside the description takes its place. The last test
 * loads the real interface sprites and checks that they can be stretched. Points are given with y
 * up, as in the descriptions, and PixelAt turns them into bitmap rows.
 */
#include <gtest/gtest.h>

#include "support/ScratchAssets.h"

#include <filesystem>
#include <fstream>

#include "platform/data/Assets.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Resources.h"
#include "platform/render/gl/Bitmap.h"
#include "platform/render/gl/Texture.h"
#include "platform/ui/gl/Sprite.h"
#include "platform/ui/gl/SpriteAsset.h"
#include "platform/ui/gl/SpriteRaster.h"

namespace tl {
namespace {

constexpr int kSize = 64;

// Alpha of the pixel whose centre is nearest (x, y), in sprite coordinates (y up).
Rgba8 PixelAt(const Bitmap& b, float x, float y) {
  // Bitmap rows run from the top, so y = 5 in a 64 pixel image is row 58. The cast drops
  // fractions: (32, 32) means the pixel whose centre is (32.5, 32.5).
  return b.At(static_cast<int>(x), b.Height() - 1 - static_cast<int>(y));
}

// For assets that must draw without a problem. The file name only serves the report.
Bitmap Render(const SpriteAsset& asset) {
  LoadReport report;
  Bitmap bitmap = SpriteRaster::Render(asset, "test.json", report);
  EXPECT_TRUE(report.Ok());
  return bitmap;
}

SpriteAsset Of(std::vector<SpriteShape> shapes) {
  SpriteAsset asset;
  asset.size = {kSize, kSize};
  asset.shapes = std::move(shapes);
  return asset;
}

SpriteShape Circle(Vec2 centre, float radius, Color color = Color::White()) {
  SpriteShape s;
  s.center = centre;
  s.radius = radius;
  s.color = color;
  return s;
}

TEST(CanvasDrawSpriteTest, EachShapePaintsInsideItsOutlineOnly) {
  // Makes a shape of the given kind and lets the case fill in just the fields that kind uses.
  auto with = [](SpriteShapeKind kind, auto set) {
    SpriteShape s;
    s.shape = kind;
    set(s);
    return s;
  };
  using K = SpriteShapeKind;
  struct Case {
    const char* name;
    std::vector<SpriteShape> shapes;
    Vec2 inside, outside;
  } cases[] = {
      {"circle", {Circle({32, 32}, 20)}, {32, 32}, {32, 55}},
      {"ring",
       {with(K::Ring,
             [](SpriteShape& s) {
               // A width of 6 around radius 20 covers distances 17 to 23. The point (32, 52) lies
               // in the middle of the band, and the centre is in the hole.
               s.center = {32, 32}, s.radius = 20, s.width = 6;
             })},
       {32, 52},
       {32, 32}},
      {"arc",
       {with(K::Ring,
             [](SpriteShape& s) {
               // Both points are 19.8 from the centre, within the band. (46, 46) lies at 45
               // degrees, inside the arc; (18, 18) is opposite, at 225.
               s.center = {32, 32}, s.radius = 20, s.width = 6, s.arcFrom = 0, s.arcTo = 90;
             })},
       {46, 46},
       {18, 18}},
      {"rounded rect",
       {with(K::RoundedRect,
             [](SpriteShape& s) {
               // The box runs from (12, 17) to (52, 47), so a square corner would cover (13, 18).
               // The rounding is centred at (22, 27), 12.7 away, which is more than the radius of
               // 10.
               s.center = {32, 32}, s.size = {40, 30}, s.radius = 10;
             })},
       {14, 32},
       {13, 18}},
      {"rotated rect",
       {with(K::RoundedRect,
             [](SpriteShape& s) {
               // Turned by 90 degrees the bar covers x 27 to 37 and y 12 to 52. Without the turn,
               // the two points would swap results.
               s.center = {32, 32}, s.size = {40, 10}, s.rotation = 90;
             })},
       {32, 50},
       {50, 32}},
      {"triangle",
       {with(K::Triangle,
             [](SpriteShape& s) {
               s.points = {{10, 10}, {54, 10}, {32, 54}};
             })},
       {32, 20},
       {14, 48}},
      {"concave polygon",
       {with(K::Polygon,
             [](SpriteShape& s) {
               // An L with its inner corner at (24, 24). The outside point lies in the open part
               // between the arms, within the bounding box.
               s.points = {{10, 10}, {54, 10}, {54, 24}, {24, 24}, {24, 54}, {10, 54}};
             })},
       {16, 48},
       {40, 40}},
      {"capsule",
       {with(K::Capsule,
             [](SpriteShape& s) {
               // (9, 32) is 5 to the left of the end point, so only the round cap of radius 6
               // covers it. (32, 41) is 9 above the axis.
               s.from = {14, 32}, s.to = {50, 32}, s.radius = 6;
             })},
       {9, 32},
       {32, 41}},
      {"cut",
       {Circle({32, 32}, 24), with(K::Circle,
                                   [](SpriteShape& s) {
                                     // Takes paint away from the disc before it: the centre
                                     // becomes clear, while (32, 50), at distance 18, stays
                                     // painted.
                                     s.center = {32, 32}, s.radius = 10, s.cut = true;
                                   })},
       {32, 50},
       {32, 32}},
  };
  for (const Case& c : cases) {
    Bitmap b = Render(Of(c.shapes));
    // Fully opaque and fully clear, so the points must keep away from the smoothed edge.
    EXPECT_EQ(PixelAt(b, c.inside.x, c.inside.y).a, 255) << c.name;
    EXPECT_EQ(PixelAt(b, c.outside.x, c.outside.y).a, 0) << c.name;
  }
}

TEST(CanvasDrawSpriteTest, ShapesPaintOverThoseBeforeThemWithSmoothEdges) {
  SpriteShape back;
  back.shape = SpriteShapeKind::RoundedRect;
  back.center = {32, 32};
  back.size = {60, 60};
  back.color = Color::Red();
  Bitmap b = Render(Of({back, Circle({32, 32}, 10.5f, Color::Blue().WithAlpha(0.5f))}));
  EXPECT_EQ(PixelAt(b, 5, 5), (Rgba8{255, 0, 0, 255}));
  Rgba8 mixed = PixelAt(b, 32, 32);
  // Half blue over opaque red leaves 255 * 0.5 = 127.5 of both colours, hence the tolerance of one
  // for rounding. Alpha stays full because the square below is opaque.
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 128, 1);
  EXPECT_EQ(mixed.a, 255);

  Bitmap dot = Render(Of({Circle({32, 32}, 20.8f, Color::Green())}));
  Rgba8 edge = PixelAt(dot, 52, 32);  // its centre lies 0.3 px inside the outline
  EXPECT_GT(edge.a, 150);
  EXPECT_LT(edge.a, 255);
  // The centre of this pixel is about 22.5 from the circle's, well past the radius of 20.8, so
  // nothing covers it.
  Rgba8 beyond = PixelAt(dot, 54, 32);
  EXPECT_EQ(beyond.a, 0);
  EXPECT_EQ(beyond.g, 255) << "see-through neighbours carry the colour, so filtering keeps it";
  EXPECT_EQ(beyond.r, 0);
}

TEST(CanvasDrawSpriteTest, OutlineAndShadowFollowTheWholeSilhouette) {
  // The centres are 16 apart and the radii are 12, so the circles overlap around x = 32. Outlining
  // them one by one would draw a black line there.
  SpriteAsset asset = Of({Circle({24, 36}, 12), Circle({40, 36}, 12)});
  asset.outline = {4, Color::Black()};
  asset.shadow = {Color::Blue(), {0, -10}, 2};
  Bitmap b = Render(asset);
  EXPECT_EQ(PixelAt(b, 32, 36), (Rgba8{255, 255, 255, 255})) << "no outline where shapes meet";
  // 14 from the right circle's centre, between its radius of 12 and the outline's outer edge at
  // 16.
  EXPECT_EQ(PixelAt(b, 54, 36), (Rgba8{0, 0, 0, 255})) << "the outline rings the union";
  // Moved down by 10, the right circle is centred at (40, 26), 14.4 from here. That is past 12 but
  // within 16, so the shadow is cast by the shape with its outline.
  Rgba8 below = PixelAt(b, 32, 14);
  EXPECT_GT(below.b, 200) << "the shadow falls below";
  EXPECT_GT(below.a, 200);
  EXPECT_EQ(PixelAt(b, 32, 58).a, 0) << "and not above";
}

TEST(CanvasDrawSpriteTest, DescriptionsThatCannotBeDrawnAreReported) {
  SpriteShape twoPoints;
  twoPoints.shape = SpriteShapeKind::Triangle;
  twoPoints.points = {{0, 0}, {10, 10}};
  struct Case {
    const char* field;
    SpriteAsset asset;
  } cases[] = {
      {"size",
       [] {
         // The lambda is called on the spot. It changes one field of an otherwise valid asset, so
         // exactly one problem is expected; having no shapes is not one.
         auto a = Of({});
         a.size = {0, 16};
         return a;
       }()},
      {"size",
       [] {
         auto a = Of({});
         a.size = {4096, 16};
         return a;
       }()},
      {"border",
       [] {
         auto a = Of({});
         // Left and right borders of 40 add up to 80, more than the width of 64, so no middle
         // would remain.
         a.border = {40, 0, 40, 0};
         return a;
       }()},
      {"pixelsPerUnit",
       [] {
         auto a = Of({});
         a.pixelsPerUnit = 0;
         return a;
       }()},
      {"shapes", Of({twoPoints})},
  };
  for (const Case& c : cases) {
    LoadReport report;
    // A refused description gives an empty bitmap along with the problem, not a partial picture.
    EXPECT_TRUE(SpriteRaster::Render(c.asset, "bad.json", report).Empty()) << c.field;
    ASSERT_EQ(report.Problems().size(), 1u) << c.field;
    EXPECT_EQ(report.Problems()[0].field, c.field);
    EXPECT_EQ(report.Problems()[0].file, "bad.json");
  }
}

// For sprites that come from files: registers the loader for Sprite and writes the test's files
// under "Sprites/" in a scratch folder.
class SpriteFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Sprite::Register(); }
  void Write(const std::string& path, const std::string& text) {
    assets_.Write("Sprites/" + path, text);
  }

  test::ScratchAssets assets_{"canvas-draw-sprites"};
};

TEST_F(SpriteFilesTest, ShapesLoadFromDataAndAPictureWinsOverThem) {
  Write("Test/Panel.json", R"({"size": [48, 32], "border": [12, 10, 12, 10], "pixelsPerUnit": 2,
      "shapes": [{"shape": "RoundedRect", "center": [24, 16], "size": [48, 32], "radius": 8,
                  "color": "#3DBE5A"}]})");
  auto panel = Assets::Load<Sprite>("Sprites/Test/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->texture->Width(), 48);
  EXPECT_EQ(panel->texture->Height(), 32);
  EXPECT_EQ(panel->border, (Vec4{12, 10, 12, 10}));
  EXPECT_EQ(panel->pixelsPerUnit, 2);
  // Compares pointers: the second load must hand out the same object, not an equal one.
  EXPECT_EQ(Assets::Load<Sprite>("Sprites/Test/Panel"), panel) << "loaded once";

  Write("Test/Photo.json", R"({"size": [64, 64]})");
  // Both Photo.json and Photo.png now exist. The description says 64 wide and the picture is 5
  // wide, so the width tells which one was used.
  Bitmap(5, 3, {10, 20, 30, 255}).SavePng(assets_.File("Sprites/Test/Photo.png").string());
  auto photo = Assets::Load<Sprite>("Sprites/Test/Photo");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->texture->Width(), 5);

  LoadReport report;
  EXPECT_FALSE(Assets::Load(typeid(Sprite), "Sprites/Test/Missing", report));
  EXPECT_FALSE(report.Ok());
  // The kind is misspelt on purpose, and the report must quote it as written.
  Write("Test/Typo.json", R"({"size": [8, 8], "shapes": [{"shape": "Sqaure"}]})");
  LoadReport typo;
  Assets::Load(typeid(Sprite), "Sprites/Test/Typo", typo);
  EXPECT_TRUE(typo.Mentions("Sqaure")) << "an unknown shape is named in the report";
}

// The sprites the interface names. A sliced sprite must stretch cleanly: every row of its
// middle slice is one colour, or stretching smears its corners across the panel.
TEST_F(SpriteFilesTest, TheInterfaceSpritesLoadAndSliceCleanly) {
  // Leaves the scratch folder for the real assets, so it must come before the first load.
  Resources::SetAssetsDir(TL_ASSETS_DIR);
  const char* names[] = {
      "UI/Panel",        "UI/Button",      "UI/Button Green",   "UI/Button Red",
      "UI/Bar Back",     "UI/Bar Fill",    "UI/Joystick Base",  "UI/Joystick Knob",
      "UI/Icons/Pause",  "UI/Icons/Play",  "UI/Icons/Sound On", "UI/Icons/Sound Off",
      "UI/Icons/Coin",   "UI/Icons/Heart", "UI/Icons/Upgrade",  "UI/Icons/Crystal",
      "UI/Icons/Shield", "UI/Circle",      "UI/White"};
  for (const char* name : names) {
    LoadReport report;
    auto sprite = std::static_pointer_cast<const Sprite>(
        Assets::Load(typeid(Sprite), std::string("Sprites/") + name, report));
    ASSERT_TRUE(sprite && report.Ok()) << name;
    const Texture& t = *sprite->texture;
    int painted = 0;
    // Starts at byte 3 and steps by 4 to look at alpha alone. A sprite must have more than an
    // eighth of its pixels painted, which catches one that loads but is nearly blank.
    for (size_t i = 3; i < t.Pixels().size(); i += 4) painted += t.Pixels()[i] > 0;
    EXPECT_GT(painted, t.Width() * t.Height() / 8) << name;
    auto pixel = [&](int x, int y) {
      return &t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4];
    };
    auto same = [](const uint8_t* a, const uint8_t* b) { return std::equal(a, a + 4, b); };
    // The border holds left, bottom, right and top in x, y, z and w. A sprite 48 wide with 12 on
    // both sides has its middle in columns 12 to 35.
    int left = static_cast<int>(sprite->border.x),
        right = t.Width() - static_cast<int>(sprite->border.z);
    // Texture rows start at the bottom, so the bottom border is counted from row 0 with no flip.
    int bottom = static_cast<int>(sprite->border.y),
        top = t.Height() - static_cast<int>(sprite->border.w);
    // Column "left" is the reference for the rest of the middle in its row. The test on the
    // borders skips sprites without any on this axis, such as a plain icon, whose rows may vary
    // freely.
    for (int y = 0; y < t.Height() && sprite->border.x + sprite->border.z > 0; ++y)
      for (int x = left + 1; x < right; ++x)
        ASSERT_TRUE(same(pixel(x, y), pixel(left, y))) << name << " at " << x << ", " << y;
    // The same along the other axis: in each column, the rows between the bottom and top borders
    // must match the first of them.
    for (int x = 0; x < t.Width() && sprite->border.y + sprite->border.w > 0; ++x)
      for (int y = bottom + 1; y < top; ++y)
        ASSERT_TRUE(same(pixel(x, y), pixel(x, bottom))) << name << " at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace tl
