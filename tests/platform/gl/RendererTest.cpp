/*
 * Renders small scenes through the GL renderer, reads the frame back and checks single pixels or
 * the renderer's counters. A test builds a view with ViewFrom, lists draw items and calls Draw,
 * which renders and returns the bitmap of the same target. PixelOf turns a world point into the
 * pixel it should land on, so expectations are written in world coordinates instead of fixed pixel
 * positions. Tests that count draws call ResetStats first, so that the numbers cover one frame.
 * Save writes the frame as a picture whose path is added to the failure messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GlFixture.h"
#include "platform/render/gl/MaterialProperties.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/render/gl/Textures.h"

namespace tl::test {
namespace {

class RendererTest : public GlFixture {
 protected:
  Mesh ground_{MeshPrimitives::Plane({20, 20})};
  Mesh box_{MeshPrimitives::Box()};
  Material white_ = Lit(Color::White());
  Material red_ = Lit(Color::Red());

  DrawItem Ground() { return {&ground_, &white_, Mat4::Identity()}; }
  // The item keeps the addresses of the mesh and of the material, so the material passed in must
  // outlive the Draw call; a temporary would leave a dangling pointer. The layer is what a view's
  // culling mask is tested against.
  DrawItem Box(const Material& m, Vec3 at, int layer = 0) {
    return {&box_, &m, Mat4::TRS(at, Quat::Identity(), Vec3::One()), nullptr, layer};
  }
  // Tests that compare exact colours or count draw calls use this, since a shadow pass would
  // darken pixels and add draws of its own.
  static SceneLighting NoShadows() {
    SceneLighting l;
    l.shadows.enabled = false;
    return l;
  }
  // Rendering and reading back both go by the view, so a test that sets view.target gets that
  // target's pixels and size without further steps.
  Bitmap Draw(const RenderView& view, const std::vector<DrawItem>& items,
              const SceneLighting& lighting = {}) {
    renderer().Render(view, items, lighting);
    return renderer().ReadPixels(view.target);
  }
};

TEST_F(RendererTest, RedBoxOnWhiteGroundIsRedWhereItsCentreProjects) {
  RenderView view = ViewFrom();
  // The centre lies inside the box, half a unit above the ground. Its pixel therefore shows
  // whichever face of the box is in front of it, while the two ground points further down are
  // clear of the box.
  Vec3 centre{1, 0.5f, 1};
  Bitmap frame = Draw(view, {Ground(), Box(red_, centre)});
  std::string png = Save(frame, "red_box");
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, centre)))) << png;
  EXPECT_TRUE(IsLight(At(frame, PixelOf(view, {-4, 0, 2})))) << png;
  EXPECT_TRUE(IsLight(At(frame, PixelOf(view, {1, 0, -3})))) << png;
  // Above the horizon the clear colour shows.
  EXPECT_TRUE(Near(frame.At(kFrameSize / 2, 2), Rgba8::From(view.clearColor))) << png;
}

TEST_F(RendererTest, CullingMaskHidesLayers) {
  Material green = Lit(Color::Green());
  Vec3 left{-1.5f, 0.5f, 0}, right{1.5f, 0.5f, 0};
  // Red sits on layer 3, green on layer 5 and the ground on layer 0. Taking bit 5 out of the full
  // mask hides green alone; keeping just bits 0 and 5 hides red alone.
  struct Case {
    uint32_t mask;
    bool redShows, greenShows;
  } cases[] = {{Layers::kEverything, true, true},
               {Layers::kEverything & ~Layers::Bit(5), true, false},
               {Layers::Bit(0) | Layers::Bit(5), false, true}};
  for (const Case& c : cases) {
    RenderView view = ViewFrom();
    view.cullingMask = c.mask;
    Bitmap frame = Draw(view, {Ground(), Box(red_, left, 3), Box(green, right, 5)});
    std::string png = Save(frame, "culling_mask_" + std::to_string(c.mask));
    EXPECT_EQ(IsRed(At(frame, PixelOf(view, left))), c.redShows) << png;
    EXPECT_EQ(IsGreen(At(frame, PixelOf(view, right))), c.greenShows) << png;
    EXPECT_TRUE(IsLight(At(frame, PixelOf(view, {0, 0, -2})))) << "ground is layer 0: " << png;
  }
}

TEST_F(RendererTest, BoxesSharingMeshAndMaterialDrawAsOneInstancedBatch) {
  const Color palette[3] = {Color::Red(), Color::Green(), Color::Blue()};
  // The items point into this vector, so it has its full size from the start and must not grow
  // while they are in use.
  std::vector<MaterialProperties> tints(3);
  for (int i = 0; i < 3; ++i) tints[i].SetColor("_Color", palette[i]);
  std::vector<DrawItem> items{Ground()};
  std::vector<Vec3> centres;
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 6; ++x) {
      // Six columns from x = -3.75 to 3.75 and five rows from z = -2 to 4 give 30 boxes. The
      // height 0.3 is half of the 0.6 scale, which stands them on the ground.
      centres.push_back({-3.75f + x * 1.5f, 0.3f, -2 + z * 1.5f});
      DrawItem box = Box(white_, centres.back());
      box.model = Mat4::TRS(centres.back(), Quat::Identity(), Vec3::One() * 0.6f);
      // The centre has already been pushed, so the size is the box's index plus one: box 0 takes
      // tint 1, green, and box 2 takes tint 0, red. The check below uses (i + 1) % 3 for the same
      // reason.
      box.overrides = &tints[centres.size() % 3];
      items.push_back(box);
    }
  RenderView view = ViewFrom({0, 9, -9});
  renderer().ResetStats();
  Bitmap frame = Draw(view, items, NoShadows());
  std::string png = Save(frame, "instanced_boxes");
  EXPECT_EQ(renderer().Stats().drawCalls, 2) << "ground and one batch of boxes";
  // 30 boxes and the ground.
  EXPECT_EQ(renderer().Stats().instances, 31);
  for (size_t i = 0; i < centres.size(); ++i) {
    // The point 0.3 above the centre is the middle of the top face, which the high camera sees
    // over the boxes in front.
    Rgba8 c = At(frame, PixelOf(view, centres[i] + Vec3{0, 0.3f, 0}));
    Color want = palette[(i + 1) % 3];
    // Each palette channel is either 0 or 1, so it is enough to ask whether the lit pixel is above
    // or below the middle. The exact brightness depends on the light.
    EXPECT_EQ(c.r > 128, want.r > 0) << "box " << i << " " << png;
    EXPECT_EQ(c.g > 128, want.g > 0) << "box " << i << " " << png;
    EXPECT_EQ(c.b > 128, want.b > 0) << "box " << i << " " << png;
  }
}

// A differing _Color can travel with each instance, as the batch above shows. Any box that
// overrides _Shadow must leave the batch, or its neighbour would be drawn with its value too.
TEST_F(RendererTest, OverridesBeyondTheColourGetTheirOwnDraw) {
  MaterialProperties flat;
  flat.SetFloat("_Shadow", 0.0f);
  DrawItem a = Box(red_, {-1, 0.5f, 0}), b = Box(red_, {1, 0.5f, 0});
  // Mesh and material are the same for both boxes, which leaves this override as the one reason
  // for a second draw.
  b.overrides = &flat;
  renderer().ResetStats();
  Draw(ViewFrom(), {a, b}, NoShadows());
  EXPECT_EQ(renderer().Stats().drawCalls, 2);
}

TEST_F(RendererTest, ShadowPropertyScalesHowMuchLightShapesTheColour) {
  // Seen from the front right: the front face is lit, the right face turned from the light.
  RenderView view = ViewFrom({6, 4, -6});
  Vec3 centre{0, 0.5f, 0};
  for (float shadow : {1.0f, 0.0f}) {
    MaterialProperties values;
    values.SetFloat("_Shadow", shadow);
    DrawItem box = Box(red_, centre);
    box.overrides = &values;
    Bitmap frame = Draw(view, {box}, NoShadows());
    std::string png = Save(frame, "shadow_property_" + std::to_string(static_cast<int>(shadow)));
    // The middles of the two faces: half a unit towards negative z for the front, half a unit
    // along x for the right.
    Rgba8 front = At(frame, PixelOf(view, centre + Vec3{0, 0, -0.5f}));
    Rgba8 side = At(frame, PixelOf(view, centre + Vec3{0.5f, 0, 0}));
    if (shadow > 0) {
      EXPECT_GT(front.r, side.r + 40) << png;
    } else {
      // At 0 the light has no say: both faces show the material's red to the last bit, so no
      // tolerance is given.
      EXPECT_EQ(front, (Rgba8{255, 0, 0, 255})) << png;
      EXPECT_EQ(side, (Rgba8{255, 0, 0, 255})) << png;
    }
  }
}

TEST_F(RendererTest, DissolveEatsTheBodyAsTransparencyFalls) {
  Material dissolve(Shader::ToonDissolve());
  dissolve.SetColor("_Color", Color::Red());
  // The edge of the dissolved area gets the body's colour, so that edge pixels count as body and
  // not as holes.
  dissolve.SetColor("_EdgeColor", Color::Red());
  RenderView view = ViewFrom({0, 3, -4}, {0, 0.5f, 0});
  Vec3 centre{0, 0.5f, 0};
  // Opposite corners of a rectangle on the front face, 0.1 in from its edges. The inset keeps the
  // sampled pixels on the face although perspective narrows it towards the bottom. Bitmap rows run
  // downwards, so the upper left corner has the smaller x and y.
  Vec2 from = PixelOf(view, centre + Vec3{-0.4f, 0.4f, -0.5f});
  Vec2 to = PixelOf(view, centre + Vec3{0.4f, -0.4f, -0.5f});
  // Returns the part of the rectangle's pixels that are red, from 0 to 1. The inner loop counts
  // every pixel in its step expression, and the cast comes before the division, which would
  // otherwise round down to 0 or 1.
  auto redShare = [&](const Bitmap& frame) {
    int red = 0, all = 0;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
      for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x, ++all)
        red += IsRed(frame.At(x, y));
    return static_cast<float>(red) / all;
  };
  struct Case {
    // At 1 the body must be practically whole and at 0 entirely gone. Halfway, the pattern decides
    // the exact share, so the limits of 15 and 85 percent ask just that some is eaten and some is
    // left.
    float transparency, minRed, maxRed;
  } cases[] = {{1.0f, 0.99f, 1.0f}, {0.5f, 0.15f, 0.85f}, {0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    MaterialProperties values;
    values.SetFloat("_Transparency", c.transparency);
    DrawItem box = Box(dissolve, centre);
    box.overrides = &values;
    Bitmap frame = Draw(view, {Ground(), box}, NoShadows());
    std::string png =
        Save(frame, "dissolve_" + std::to_string(static_cast<int>(c.transparency * 100)));
    float share = redShare(frame);
    EXPECT_GE(share, c.minRed) << png;
    EXPECT_LE(share, c.maxRed) << png;
  }
}

TEST_F(RendererTest, TransparentDrawsBlendOverWhatIsBehind) {
  Material ground(Shader::Unlit());
  Material glass(Shader::UnlitTransparent());
  glass.SetColor("_Color", Color{1, 0, 0, 0.5f});
  Mesh quad{MeshPrimitives::Quad({2, 2})};
  RenderView view = ViewFrom({0, 0, -5});
  // The glass is listed before the ground behind it. The blend comes out right only if the
  // renderer draws the opaque quad first, whatever the order of the list.
  Bitmap frame = Draw(view, {{&quad, &glass, Mat4::TRS({0, 0, 0}, {}, Vec3::One())},
                             {&quad, &ground, Mat4::TRS({0, 0, 2}, {}, Vec3::One() * 4)}});
  std::string png = Save(frame, "transparent");
  // Half of red over white: red stays 255, while green and blue become 0.5 * 0 + 0.5 * 255, about
  // 128.
  EXPECT_TRUE(Near(At(frame, PixelOf(view, {0, 0, 0})), {255, 128, 128, 255}, 3)) << png;
}

TEST_F(RendererTest, OutlineWidthDrawsADarkRimAroundTheBody) {
  RenderView view = ViewFrom({0, 3, -4}, {0, 0.5f, 0});
  auto darkPixels = [](const Bitmap& frame) {
    int n = 0;
    for (const Rgba8& p : frame.Pixels()) n += p.r < 60 && p.g < 60 && p.b < 60;
    return n;
  };
  // A copy, so the two frames differ in the outline width and nothing else.
  Material outlined = red_;
  outlined.SetFloat("_OutlineWidth", 0.05f);
  Bitmap plain = Draw(view, {Ground(), Box(red_, {0, 0.5f, 0})}, NoShadows());
  Bitmap rimmed = Draw(view, {Ground(), Box(outlined, {0, 0.5f, 0})}, NoShadows());
  std::string png = Save(rimmed, "outline");
  // The scene has no dark pixel of its own, which means that whatever is counted in the second
  // frame comes from the rim.
  EXPECT_EQ(darkPixels(plain), 0) << png;
  EXPECT_GT(darkPixels(rimmed), 300) << png;
  // Just outside the silhouette's left edge the rim shows.
  Vec2 edge = PixelOf(view, {-0.5f, 0.5f, -0.5f});
  Rgba8 beyond = rimmed.At(static_cast<int>(edge.x) - 2, static_cast<int>(edge.y));
  EXPECT_LT(beyond.r, 60) << png;
}

TEST_F(RendererTest, BoxCastsAShadowOnTheGroundWhereTheLightSays) {
  SceneLighting lighting;
  Vec3 centre{0, 2, 0};
  // Follows the light from the box's centre down to y = 0. With a direction whose y is -0.8 the
  // factor is 2 / 0.8 = 2.5, and 2 - 2.5 * 0.8 = 0. The light has to point downwards for this to
  // hold.
  Vec3 onGround = centre + lighting.direction * (centre.y / -lighting.direction.y);
  RenderView view = ViewFrom();
  Bitmap lit = Draw(view, {Ground(), Box(red_, centre)}, NoShadows());
  Bitmap shadowed = Draw(view, {Ground(), Box(red_, centre)}, lighting);
  std::string png = Save(shadowed, "shadow");
  Rgba8 under = At(shadowed, PixelOf(view, onGround));
  Rgba8 open = At(shadowed, PixelOf(view, {-3, 0, -1}));
  // Without shadows the same pixel is light, which proves that the box itself does not cover it.
  EXPECT_TRUE(IsLight(At(lit, PixelOf(view, onGround)))) << png;
  EXPECT_LT(under.r, open.r - 40) << png;
  // Ground away from the box must look the same with and without the shadow map.
  EXPECT_TRUE(Near(open, At(lit, PixelOf(view, {-3, 0, -1})), 2)) << png;
}

TEST_F(RendererTest, ReplacementShaderDrawsEverythingWithItsOwnProgram) {
  RenderView view = ViewFrom();
  view.replacementShader = &Shader::Unlit();
  Vec3 centre{1, 0.5f, 1};
  Bitmap frame = Draw(view, {Ground(), Box(red_, centre)});
  std::string png = Save(frame, "replacement");
  // The replacement ignores light but still reads the material's own colour, hence pure red and
  // pure white although the lit shader would shade both.
  EXPECT_EQ(At(frame, PixelOf(view, centre)), (Rgba8{255, 0, 0, 255})) << png;
  EXPECT_EQ(At(frame, PixelOf(view, {-4, 0, 2})), (Rgba8{255, 255, 255, 255})) << png;
}

TEST_F(RendererTest, MatcapAndReflectionReplaceTheLighting) {
  RenderView view = ViewFrom();
  Vec3 centre{1, 0.5f, 1};
  struct Case {
    const char* name;
    // A plain function pointer, so the setups have to be lambdas without captures.
    void (*setup)(Material&);
    Rgba8 want;
  } cases[] = {
      {"matcap",
       [](Material& m) {
         // The matcap multiplies the material's colour: mid grey times red gives 128, 0, 0.
         m.SetTexture("_MatcapTex", Textures::Solid({0.5f, 0.5f, 0.5f}));
         m.SetFloat("_Matcap", 1);
       },
       {128, 0, 0, 255}},
      {"reflection",
       [](Material& m) {
         // A full reflection takes the place of the colour: green shows on a red material with
         // nothing of the red left.
         m.SetTexture("_ReflectionTex", Textures::Solid(Color::Green()));
         m.SetFloat("_Reflection", 1);
       },
       {0, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the matcap of the first out of the second and leaves the
    // fixture's material as it was.
    Material m = red_;
    c.setup(m);
    Bitmap frame = Draw(view, {Ground(), Box(m, centre)}, NoShadows());
    std::string png = Save(frame, c.name);
    EXPECT_TRUE(Near(At(frame, PixelOf(view, centre)), c.want, 2)) << c.name << " " << png;
  }
}

TEST_F(RendererTest, MirroringMatrixKeepsFacesTowardsTheCamera) {
  Material unlit(Shader::Unlit());
  unlit.SetColor("_Color", Color::Red());
  Mesh quad{MeshPrimitives::Quad({2, 2})};
  RenderView view = ViewFrom({0, 0, -5});
  // A scale of -1 along x reverses the winding of the triangles. Unless the renderer allows for
  // that, the quad counts as facing away and is culled.
  Bitmap frame = Draw(view, {{&quad, &unlit, Mat4::TRS({}, {}, {-1, 1, 1})}}, NoShadows());
  std::string png = Save(frame, "mirrored");
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, {0.2f, 0.2f, 0})))) << png;
}

TEST_F(RendererTest, TextureShowsUprightAndUnmirroredOnAQuad) {
  Bitmap image(2, 2);
  image.Set(0, 0, {255, 0, 0, 255});  // top left
  image.Set(1, 0, {0, 255, 0, 255});  // top right
  image.Set(0, 1, {0, 0, 255, 255});  // bottom left
  image.Set(1, 1, {255, 255, 0, 255});
  auto texture = Texture::FromBitmap(image);
  // Without blending between texels the pixels can be compared exactly. The quad reaches from -1
  // to 1, so the points at 0.5 from the middle fall on texel centres.
  texture->SetFilter(TextureFilter::Nearest);
  Material m(Shader::Unlit());
  m.SetTexture("_MainTex", texture);
  Mesh quad{MeshPrimitives::Quad({2, 2})};
  RenderView view = ViewFrom({0, 0, -3});
  Bitmap frame = Draw(view, {{&quad, &m, Mat4::Identity()}}, NoShadows());
  std::string png = Save(frame, "texture_orientation");
  EXPECT_EQ(At(frame, PixelOf(view, {-0.5f, 0.5f, 0})), image.At(0, 0)) << png;
  EXPECT_EQ(At(frame, PixelOf(view, {0.5f, 0.5f, 0})), image.At(1, 0)) << png;
  EXPECT_EQ(At(frame, PixelOf(view, {-0.5f, -0.5f, 0})), image.At(0, 1)) << png;
}

TEST_F(RendererTest, EditedMeshesAndTexturesAreUploadedAgain) {
  Material m(Shader::Unlit());
  auto texture = Textures::Solid(Color::Red());
  m.SetTexture("_MainTex", texture);
  Mesh quad{MeshPrimitives::Quad({1, 1})};
  RenderView view = ViewFrom({0, 0, -3});
  // Outside the first quad, which ends at x = 0.5, and inside the second, which ends at x = 1.
  Vec2 right = PixelOf(view, {0.8f, 0, 0});
  Bitmap before = Draw(view, {{&quad, &m, Mat4::Identity()}}, NoShadows());
  quad.SetData(MeshPrimitives::Quad({2, 2}));
  std::vector<uint8_t>& pixels = texture->EditPixels();
  // One RGBA pixel of green. The first Draw has already put the red one and the small quad on the
  // GPU, so stale copies of either would show in the second frame.
  pixels = {0, 255, 0, 255};
  Bitmap after = Draw(view, {{&quad, &m, Mat4::Identity()}}, NoShadows());
  std::string png = Save(after, "edited");
  EXPECT_TRUE(Near(At(before, right), Rgba8::From(view.clearColor))) << png;
  EXPECT_TRUE(IsGreen(At(after, right))) << png;
}

TEST_F(RendererTest, RenderTextureReceivesTheCameraImage) {
  auto target = RenderTexture::Create(96, 64);
  RenderView view = ViewFrom();
  // The projection has to match the target's shape of 3 to 2; PixelOf gets the same size below.
  view.projection = Mat4::PerspectiveLH(50, 96.0f / 64.0f, 0.3f, 100);
  view.target = target.get();
  Vec3 centre{1, 0.5f, 1};
  Bitmap frame = Draw(view, {Ground(), Box(red_, centre)});
  std::string png = Save(frame, "render_texture");
  // Asserted, not expected: looking up pixels in a bitmap of another size would make no sense.
  ASSERT_EQ(frame.Width(), 96);
  ASSERT_EQ(frame.Height(), 64);
  EXPECT_TRUE(IsRed(At(frame, PixelOf(view, centre, 96, 64)))) << png;
}

TEST_F(RendererTest, ViewportLimitsDrawingToItsPartOfTheTarget) {
  RenderView full = ViewFrom();
  full.clearColor = Color::Black();
  // Fills the whole target with black first, so that the left half shows whether the second view's
  // clear stays within its viewport.
  renderer().Render(full, {});
  RenderView right = ViewFrom();
  right.viewport = {0.5f, 0, 0.5f, 1};
  right.clearColor = Color::Green();
  Bitmap frame = Draw(right, {});
  std::string png = Save(frame, "viewport");
  EXPECT_EQ(frame.At(kFrameSize / 4, kFrameSize / 2), (Rgba8{0, 0, 0, 255})) << png;
  EXPECT_EQ(frame.At(kFrameSize * 3 / 4, kFrameSize / 2), (Rgba8{0, 255, 0, 255})) << png;
}

// A mirror seen only through its puddles: what no window shows is culled, and nothing is drawn
// beyond the rectangle around the windows, not even what a kept mesh spreads there.
TEST_F(RendererTest, WindowsDrawOnlyWhatShowsThroughThem) {
  Material green = Lit(Color::Green());
  Vec3 left{-1.5f, 0.5f, 0}, right{1.5f, 0.5f, 0};
  RenderView probe = ViewFrom();
  // A window of 0.16 by 0.16 around the place where a point appears, in fractions of the view.
  // Normalized coordinates run from -1 to 1, so 0 maps to 0.5 and the window reaches from 0.42 to
  // 0.58.
  auto around = [&](Vec3 p) {
    Vec3 ndc = (probe.projection * probe.view).TransformPoint(p);
    return Rect{(ndc.x + 1) * 0.5f - 0.08f, (ndc.y + 1) * 0.5f - 0.08f, 0.16f, 0.16f};
  };
  struct Case {
    const char* name;
    std::vector<Rect> windows;
    bool redShows, greenShows;
    // With one window around the red box just the green one is culled; the ground reaches behind
    // the window and is kept.
    int culled;
  } cases[] = {{"whole view", {}, true, true, 0},
               {"the left box", {around(left)}, true, false, 1},
               {"both boxes", {around(left), around(right)}, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderView view = ViewFrom();
    view.clearColor = Color::Black();
    view.windows = c.windows;
    renderer().ResetStats();
    Bitmap frame = Draw(view, {Ground(), Box(red_, left), Box(green, right)});
    std::string png = Save(frame, std::string("windows_") + c.name);
    EXPECT_EQ(renderer().Stats().culled, c.culled);
    EXPECT_EQ(IsRed(At(frame, PixelOf(view, left))), c.redShows) << png;
    EXPECT_EQ(IsGreen(At(frame, PixelOf(view, right))), c.greenShows) << png;
    // With two windows the drawn rectangle spans both and takes in the ground between them, though
    // neither window covers it. With one it ends beside the left box, and the black clear colour
    // remains.
    bool groundShows = c.windows.size() != 1;
    Rgba8 beyond = At(frame, PixelOf(view, {0, 0.5f, 0}));  // the ground behind, between them
    EXPECT_EQ(IsLight(beyond), groundShows) << "the ground outside the windows: " << png;
    if (!groundShows) {
      EXPECT_EQ(beyond, (Rgba8{0, 0, 0, 255})) << png;
    }
  }
}

}  // namespace
}  // namespace tl::test
