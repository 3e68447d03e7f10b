/*
 * Draws small interfaces off screen through layout, canvas drawing and the renderer, then checks
 * the pixels that come back. A test builds elements under one canvas, Draw lays them out, draws
 * them on black and returns a bitmap, and AtUi or CountInk examines it. The black ground makes
 * counting work, since a bright pixel must come from an element. Rects have y up while bitmap rows
 * run top down, so both helpers flip y.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GlFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/math/MathUtil.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewTestContext.h"
#include "platform/ui/gl/CanvasDrawer.h"
#include "platform/ui/gl/Sprite.h"
#include "platform/ui/gl/UiRenderer.h"

namespace tl::test {
namespace {

// Pixels brighter than a threshold, inside and outside a rect in UI space (y up), and the
// bounds of those inside.
struct Ink {
  int inside = 0, outside = 0;
  // Starts inverted so the first pixel inside sets both. With no ink inside, Size is hugely
  // negative and Centre is 0, 0, so the count has to be checked too.
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  Vec2 Centre() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
};

Ink CountInk(const Bitmap& frame, const Rect& rect, int threshold = 40) {
  Ink ink;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      Rgba8 p = frame.At(x, y);
      // The brightest channel decides, so pure red or blue counts as much as white.
      if (std::max({p.r, p.g, p.b}) <= threshold) continue;
      // Tests the pixel's centre: in a frame 256 high, row 255 is y 0.5 and row 0 is y 255.5.
      Vec2 ui{x + 0.5f, frame.Height() - y - 0.5f};
      if (!rect.Contains(ui)) {
        ++ink.outside;
        continue;
      }
      ++ink.inside;
      // Half a pixel each way turns centres into outer edges, so ink 200 pixels wide measures 200
      // and not 199.
      ink.min = {std::min(ink.min.x, ui.x - 0.5f), std::min(ink.min.y, ui.y - 0.5f)};
      ink.max = {std::max(ink.max.x, ui.x + 0.5f), std::max(ink.max.y, ui.y + 0.5f)};
    }
  return ink;
}

// A canvas whose units are the frame's pixels: the screen and the reference are both the
// frame's size, so rects below read as pixels from the bottom left.
class CanvasDrawTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    Sprite::Register();
    // The assets folder outlives the fixture, so TearDown puts back what was set before.
    previousAssets_ = Resources::AssetsDir();
    Resources::SetAssetsDir(TL_ASSETS_DIR);
    view_ = std::make_unique<ViewTestContext>();
    Screen::SetSize(kFrameSize, kFrameSize);
    canvas_ = view_->MakeCanvas();
    canvas_->referenceResolution = {kFrameSize, kFrameSize};
    ui_ = std::make_unique<UiRenderer>(renderer());
  }
  void TearDown() override {
    // Undoes SetUp from the last step back, and drops cached assets before the old folder returns.
    ui_.reset();
    view_.reset();
    Assets::ClearCache();
    Resources::SetAssetsDir(previousAssets_);
  }

  SceneObject& Root() { return canvas_->GetObject(); }

  // A rect of the given pixels, anchored at the parent's bottom left.
  static RectSpec At(const Rect& r) { return {{0, 0}, {0, 0}, r.Size(), r.Min(), {0, 0}}; }
  Image* MakeImage(const char* name, SceneObject& parent, const RectSpec& layout, Color color) {
    Image* image = ViewTestContext::MakeImage(name, parent, layout);
    image->color = color;
    return image;
  }

  // Lays the interface out as a frame does, then draws it on black and reads it back.
  Bitmap Draw(RenderTexture* target = nullptr) {
    view_->Step();
    ui_->Begin(target);
    ui_->Clear(Color::Black());
    drawer_.DrawCanvases(*ui_);
    ui_->End();
    return renderer().ReadPixels(target);
  }

  // Turns a y-up point into a bitmap row: in a frame 256 high, y 31 reads row 224. The point must
  // lie inside the frame.
  static Rgba8 AtUi(const Bitmap& frame, float x, float y) {
    return frame.At(static_cast<int>(x), frame.Height() - 1 - static_cast<int>(y));
  }

  std::string previousAssets_;
  std::unique_ptr<ViewTestContext> view_;
  Canvas* canvas_ = nullptr;
  std::unique_ptr<UiRenderer> ui_;
  CanvasDrawer drawer_;
};

TEST_F(CanvasDrawTest, FillsCoverTheirShareOfTheRectFromTheirOrigin) {
  // Spans x 40 to 200 and y 60 to 140. A horizontal quarter is 160 * 0.25 = 40 wide, starting at x
  // 40 for origin 0 and at x 160 for origin 1. The radial quarter is the part up and right of the
  // centre at 120, 100.
  const Rect rect{40, 60, 160, 80};
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect covered;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {40, 60, 40, 80}},
      {FillMethod::Horizontal, 1, 0.25f, {160, 60, 40, 80}},
      {FillMethod::Vertical, 0, 0.5f, {40, 60, 160, 40}},
      {FillMethod::Radial360, 2, 0.25f, {120, 100, 80, 40}},  // from the top, clockwise
  };
  Image* bar = MakeImage("Bar", Root(), At(rect), Color::Red());
  for (const Case& c : cases) {
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillAmount = c.amount;
    Bitmap frame = Draw();
    std::string png = Save(frame, "canvas_fill_" + std::to_string(static_cast<int>(c.method)) +
                                      "_" + std::to_string(c.origin));
    Ink ink = CountInk(frame, c.covered);
    // The count may be off by one row of pixels, 3200 give or take 40 in the first case, but
    // nothing may spill outside.
    EXPECT_NEAR(ink.inside, c.covered.width * c.covered.height, c.covered.width) << png;
    EXPECT_EQ(ink.outside, 0) << png;
  }
}

TEST_F(CanvasDrawTest, LaterSiblingsAndChildrenDrawOverWhatCameBefore) {
  // A child's position counts from its parent's corner, so Middle spans 68 to 188 on both axes,
  // inside Back's 28 to 228. Front spans 98 to 158. The probes below hit all three, then Back and
  // Middle, then Back alone.
  SceneObject& back = MakeImage("Back", Root(), At({28, 28, 200, 200}), Color::Red())->GetObject();
  MakeImage("Middle", back, At({40, 40, 120, 120}), Color::Green());
  MakeImage("Front", Root(), At({98, 98, 60, 60}), Color::Blue());
  Bitmap frame = Draw();
  std::string png = Save(frame, "canvas_order");
  EXPECT_EQ(AtUi(frame, 128, 128), (Rgba8{0, 0, 255, 255})) << "a later sibling is on top: " << png;
  EXPECT_EQ(AtUi(frame, 80, 80), (Rgba8{0, 255, 0, 255})) << "a child covers its parent: " << png;
  EXPECT_EQ(AtUi(frame, 40, 40), (Rgba8{255, 0, 0, 255})) << png;
}

TEST_F(CanvasDrawTest, CanvasGroupAlphasMultiplyDownTheTree) {
  struct Case {
    float onCanvas, outer, inner, imageAlpha;
    int expected;  // the white image's brightness on black
  } cases[] = {
      {1, 1, 1, 1, 255},      {1, 0.5f, 1, 1, 128}, {1, 0.5f, 0.5f, 1, 64},
      {1, 0.5f, 1, 0.5f, 64}, {0.5f, 1, 1, 1, 128},
  };
  // Three nested groups and the image's own alpha multiply: 1 * 0.5 * 0.5 * 1 leaves 0.25, and
  // white at a quarter over black is 255 * 0.25, about 64.
  auto* canvasGroup = Root().AddComponent<CanvasGroup>();
  SceneObject& outer = ViewTestContext::MakeRect("Outer", Root(), kFill)->GetObject();
  auto* outerGroup = outer.AddComponent<CanvasGroup>();
  SceneObject& inner = ViewTestContext::MakeRect("Inner", outer, kFill)->GetObject();
  auto* innerGroup = inner.AddComponent<CanvasGroup>();
  Image* image = MakeImage("Image", inner, kFill, Color::White());
  for (const Case& c : cases) {
    canvasGroup->alpha = c.onCanvas;
    outerGroup->alpha = c.outer;
    innerGroup->alpha = c.inner;
    image->color = Color::White().WithAlpha(c.imageAlpha);
    Rgba8 p = AtUi(Draw(), 128, 128);
    EXPECT_NEAR(p.r, c.expected, 2)
        << c.onCanvas << " " << c.outer << " " << c.inner << " " << c.imageAlpha;
  }
}

TEST_F(CanvasDrawTest, HiddenElementsDrawNothing) {
  struct Case {
    const char* name;
    // Applied once the scene is built. The first case hides nothing, which shows that the scene
    // draws when left alone.
    void (*hide)(SceneObject& parent, Image& image, Canvas& canvas);
    bool drawn;
  } cases[] = {
      {"shown", [](SceneObject&, Image&, Canvas&) {}, true},
      {"inactive object", [](SceneObject&, Image& i, Canvas&) { i.GetObject().SetActive(false); },
       false},
      {"inactive parent", [](SceneObject& p, Image&, Canvas&) { p.SetActive(false); }, false},
      {"disabled image", [](SceneObject&, Image& i, Canvas&) { i.SetEnabled(false); }, false},
      {"disabled canvas", [](SceneObject&, Image&, Canvas& c) { c.SetEnabled(false); }, false},
      {"transparent group",
       [](SceneObject& p, Image&, Canvas&) { p.AddComponent<CanvasGroup>()->alpha = 0; }, false},
  };
  for (const Case& c : cases) {
    // A hidden state is never undone, so each case needs a fresh scene. Without this reset,
    // make_unique would build the new context before the assignment freed the old one. The canvas
    // goes with its view, so the settings from SetUp are repeated.
    view_.reset();  // one engine at a time
    view_ = std::make_unique<ViewTestContext>();
    Screen::SetSize(kFrameSize, kFrameSize);
    canvas_ = view_->MakeCanvas();
    canvas_->referenceResolution = {kFrameSize, kFrameSize};
    SceneObject& parent = ViewTestContext::MakeRect("Parent", Root(), kFill)->GetObject();
    Image* image = MakeImage("Image", parent, At({64, 64, 128, 128}), Color::White());
    c.hide(parent, *image, *canvas_);
    Ink ink = CountInk(Draw(), {64, 64, 128, 128});
    EXPECT_EQ(ink.inside, c.drawn ? 128 * 128 : 0) << c.name;
    EXPECT_EQ(ink.outside, 0) << c.name;
  }
}

TEST_F(CanvasDrawTest, TextInksOnlyInsideItsRectOnTheSideItIsAlignedTo) {
  const Rect rect{24, 70, 208, 116};
  struct Case {
    TextAlignment alignment;
    Vec2 side;  // -1, 0 or 1 on each axis: where the ink's centre sits in the rect
  } cases[] = {
      {TextAlignment::UpperLeft, {-1, 1}},
      {TextAlignment::MiddleCenter, {0, 0}},
      {TextAlignment::LowerRight, {1, -1}},
  };
  Text* label =
      ViewTestContext::MakeRect("Label", Root(), At(rect))->GetObject().AddComponent<Text>();
  label->fontSize = 22;
  for (const Case& c : cases) {
    label->text = "Wave 3";
    label->alignment = c.alignment;
    Bitmap frame = Draw();
    std::string png = Save(frame, "canvas_text_" + std::to_string(static_cast<int>(c.alignment)));
    Ink ink = CountInk(frame, rect);
    // A floor on the ink proves that text was drawn; an empty frame would pass the check for ink
    // outside.
    EXPECT_GT(ink.inside, 150) << png;
    EXPECT_EQ(ink.outside, 0) << png;
    Vec2 offset = ink.Centre() - rect.Center();
    // Multiplying by the side makes an offset in the expected direction positive: 60 pixels left
    // with side -1 gives 60, which passes, while 60 pixels right gives -60 and fails. Centred text
    // gets a few pixels of slack because its glyphs need not be symmetrical.
    EXPECT_TRUE(c.side.x == 0 ? std::fabs(offset.x) < 3 : offset.x * c.side.x > 40) << png;
    EXPECT_TRUE(c.side.y == 0 ? std::fabs(offset.y) < 4 : offset.y * c.side.y > 25) << png;
  }
  label->text = "Collect every coin before the train leaves the station";
  label->alignment = TextAlignment::UpperLeft;
  Bitmap wrapped = Draw();
  std::string png = Save(wrapped, "canvas_text_wrapped");
  EXPECT_EQ(CountInk(wrapped, rect).outside, 0) << "wrapped inside the rect: " << png;
  EXPECT_GT(CountInk(wrapped, rect).Size().y, 50) << "on several lines: " << png;
}

TEST_F(CanvasDrawTest, ProceduralCircleSpriteIsRound) {
  // The rect puts the circle's centre at 128, 128 with a radius of 100. The probes at 92 and 104
  // straddle the rim and leave room for a soft edge. The corners at 31 and 224 lie inside the
  // rect, so a plain square would fail there.
  Image* dot = MakeImage("Dot", Root(), At({28, 28, 200, 200}), Color::White());
  dot->sprite = "UI/Circle";
  Bitmap frame = Draw();
  std::string png = Save(frame, "canvas_circle");
  EXPECT_GT(AtUi(frame, 128, 128).r, 250) << "opaque centre: " << png;
  for (Vec2 corner : {Vec2{31, 31}, Vec2{224, 31}, Vec2{31, 224}, Vec2{224, 224}})
    EXPECT_EQ(AtUi(frame, corner.x, corner.y).r, 0) << "clear corner: " << png;
  // Inside the rim at every angle, outside it just beyond the circle.
  for (int degrees = 0; degrees < 360; degrees += 15) {
    Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    Vec2 in = Vec2{128, 128} + d * 92, out = Vec2{128, 128} + d * 104;
    EXPECT_GT(AtUi(frame, in.x, in.y).r, 250) << degrees << ": " << png;
    EXPECT_LT(AtUi(frame, out.x, out.y).r, 5) << degrees << ": " << png;
  }
}

TEST_F(CanvasDrawTest, ANewSpriteNameDrawsTheNewSprite) {
  // One probe tells the sprites apart: 31, 31 is just inside the rect's corner, black under a
  // circle and white under a full square. The same image is kept throughout, so a sprite held on
  // to after its name changed would show.
  Image* icon = MakeImage("Icon", Root(), At({28, 28, 200, 200}), Color::White());
  icon->sprite = "UI/Circle";
  EXPECT_EQ(AtUi(Draw(), 31, 31).r, 0);
  icon->sprite = "UI/White";  // as a sound button swaps its icon
  EXPECT_EQ(AtUi(Draw(), 31, 31).r, 255);
  icon->sprite = "Sprites/UI/Circle";
  EXPECT_EQ(AtUi(Draw(), 31, 31).r, 0) << "the folder may be written out";
  icon->sprite.clear();
  EXPECT_EQ(AtUi(Draw(), 31, 31).r, 255) << "no sprite draws the plain colour";

  // Starts capturing only now, so the count covers just the name that does not load. The second
  // Draw is there to show that the warning does not repeat each frame.
  LogCapture log;
  icon->sprite = "UI/Nothing Here";
  Bitmap frame = Draw();
  Draw();
  EXPECT_EQ(AtUi(frame, 31, 31).r, 255) << "a sprite that does not load draws the plain colour";
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "and is reported once";
}

TEST_F(CanvasDrawTest, PreservedAspectFitsTheSpriteInsideTheRect) {
  Image* icon = MakeImage("Icon", Root(), At({28, 78, 200, 100}), Color::White());
  icon->sprite = "UI/White";
  icon->preserveAspect = true;
  // A square sprite in a 200 by 100 rect is limited by the height, so it is 100 wide with 50 spare
  // on either side: x starts at 28 + 50 = 78.
  Ink ink = CountInk(Draw(), {78, 78, 100, 100});
  EXPECT_EQ(ink.inside, 100 * 100);
  EXPECT_EQ(ink.outside, 0);
}

TEST_F(CanvasDrawTest, ScaleFactorScalesRectsAndFontSizesFromTheReference) {
  // Half the reference on both axes, so everything comes out at 0.5. The card's 400 by 200 becomes
  // 200 by 100, and its 300 above the centre becomes 150, putting it at 270, 480 + 150 = 630.
  Screen::SetSize(540, 960);
  canvas_->referenceResolution = {1080, 1920};
  auto target = RenderTexture::Create(540, 960, false);
  MakeImage("Card", Root(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 300}, {0.5f, 0.5f}},
            Color::White());
  Text* label = ViewTestContext::MakeRect("Label", Root(),
                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 300}, {0, -300}})
                    ->GetObject()
                    .AddComponent<Text>();
  label->text = "WAVE 12";
  label->fontSize = 120;
  Bitmap frame = Draw(target.get());
  std::string png = Save(frame, "canvas_scaled");
  Ink card = CountInk(frame, {0, 480, 540, 480});
  EXPECT_EQ(card.Size(), (Vec2{200, 100})) << png;
  EXPECT_EQ(card.Centre(), (Vec2{270, 630})) << png;

  // The same label set directly at half the size, as the reference pixels come out on screen.
  UiText half;
  half.text = label->text;
  // The label's rect worked out by hand: 1000 by 300 halves to 500 by 150, centred at 270, 480 -
  // 150 = 330, so its corner is at 270 - 250 = 20 and 330 - 75 = 255.
  half.rect = {20, 255, 500, 150};
  half.fontSize = 60;
  half.align = TextAlign::Center;
  half.verticalAlign = TextVerticalAlign::Middle;
  // Reuses the target, which is fine because the scaled frame has already been read back into its
  // own bitmap.
  ui_->Begin(target.get());
  ui_->Clear(Color::Black());
  ui_->Draw(half);
  ui_->End();
  Ink expected = CountInk(renderer().ReadPixels(target.get()), half.rect);
  Ink drawn = CountInk(frame, {0, 0, 540, 480});
  EXPECT_NEAR(drawn.Size().x, expected.Size().x, 1) << png;
  EXPECT_NEAR(drawn.Size().y, expected.Size().y, 1) << png;
  EXPECT_NEAR(drawn.Centre().y, expected.Centre().y, 1) << png;
}

}  // namespace
}  // namespace tl::test
