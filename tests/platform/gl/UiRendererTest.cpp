/*
 * Draws UI elements through a UiRenderer, reads the frame back and judges the result by its
 * pixels. The usual path is to draw on black, save the picture so that a failure can name it, then
 * count lit pixels inside and outside an expected rect. UI space has y growing upwards while
 * bitmap rows run from the top down, so code that compares the two flips y. The last test looks at
 * the number of draw calls instead of pixels.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/render/gl/Textures.h"
#include "platform/ui/gl/Font.h"
#include "platform/ui/gl/UiRenderer.h"

namespace tl::test {
namespace {

class UiRendererTest : public GlFixture {
 protected:
  // The base class goes first, because the UiRenderer is built on the renderer() it provides.
  void SetUp() override {
    GlFixture::SetUp();
    ui_ = std::make_unique<UiRenderer>(renderer());
  }
  void TearDown() override { ui_.reset(); }

  // Draws on a black screen and reads it back.
  template <class... Elements>
  Bitmap DrawOnBlack(const Elements&... elements) {
    // Clear and the draws belong between Begin and End, and the pixels are read once End has
    // returned. The fold over the comma operator draws the elements in argument order.
    ui_->Begin();
    ui_->Clear(Color::Black());
    (ui_->Draw(elements), ...);
    ui_->End();
    return renderer().ReadPixels();
  }

  // Pixels brighter than `threshold`, counted inside and outside a rect given in UI space.
  struct Ink {
    int inside = 0, outside = 0;
  };
  // Takes the brightest channel, so pure red or blue counts as much as white. A pixel exactly at
  // the threshold is not ink.
  static Ink CountInk(const Bitmap& frame, const Rect& rect, int threshold = 40) {
    Ink ink;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) {
        Rgba8 p = frame.At(x, y);
        if (std::max({p.r, p.g, p.b}) <= threshold) continue;
        // Tests the pixel's centre with y flipped: in a frame 256 high, row 0 becomes y = 255.5.
        // Rect edges on whole numbers therefore fall between samples and never on one.
        Vec2 ui{x + 0.5f, frame.Height() - y - 0.5f};
        (rect.Contains(ui) ? ink.inside : ink.outside)++;
      }
    return ink;
  }

  std::unique_ptr<UiRenderer> ui_;
};

TEST_F(UiRendererTest, LinearFillCoversItsShareOfTheRectFromItsOrigin) {
  const Rect rect{40, 60, 160, 80};
  // Origin 0 fills from the left or bottom and origin 1 from the right or top. A quarter of 160 is
  // 40, so from the right the fill starts at 40 + 160 - 40 = 160; a quarter of 80 from the top
  // starts at 60 + 80 - 20 = 120. With amount 0 the covered rect is empty and the whole frame must
  // stay black.
  struct Case {
    ImageFill fill;
    int origin;
    float amount;
    Rect covered;
  } cases[] = {
      {ImageFill::Horizontal, 0, 0.25f, {40, 60, 40, 80}},
      {ImageFill::Horizontal, 1, 0.25f, {160, 60, 40, 80}},
      {ImageFill::Vertical, 0, 0.5f, {40, 60, 160, 40}},
      {ImageFill::Vertical, 1, 0.25f, {40, 120, 160, 20}},
      {ImageFill::Horizontal, 0, 0.0f, {40, 60, 0, 0}},
  };
  for (const Case& c : cases) {
    UiImage image;
    image.rect = rect;
    image.color = Color::Red();
    image.fill = c.fill;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    Bitmap frame = DrawOnBlack(image);
    std::string png = Save(
        frame, "fill_" + std::to_string(static_cast<int>(c.fill)) + "_" + std::to_string(c.origin));
    Ink ink = CountInk(frame, c.covered);
    // The edges lie on whole pixels, so the count must match exactly, such as 40 * 80 = 3200 for
    // the first case.
    EXPECT_EQ(ink.inside, static_cast<int>(c.covered.width * c.covered.height)) << png;
    EXPECT_EQ(ink.outside, 0) << png;
  }
}

TEST_F(UiRendererTest, RadialFillSweepsFromItsOriginInTheChosenDirection) {
  // The centre is (128, 128), so a quarter sweep fills one quadrant of 100 by 100.
  const Rect rect{28, 28, 200, 200};
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    Rect quadrant;  // where a quarter sweep lands
  } cases[] = {
      {2, true, 0.25f, {128, 128, 100, 100}},  // from the top, clockwise: top right
      {2, false, 0.25f, {28, 128, 100, 100}},  // from the top, anticlockwise: top left
      {0, true, 0.25f, {28, 28, 100, 100}},    // from the bottom, clockwise: bottom left
      {1, true, 0.25f, {128, 28, 100, 100}},   // from the right, clockwise: bottom right
      {2, true, 1.0f, {28, 28, 200, 200}},
  };
  for (const Case& c : cases) {
    UiImage image;
    image.rect = rect;
    image.fill = ImageFill::Radial360;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    Bitmap frame = DrawOnBlack(image);
    std::string png =
        Save(frame, "radial_" + std::to_string(c.origin) + (c.clockwise ? "_cw_" : "_ccw_") +
                        std::to_string(static_cast<int>(c.amount * 100)));
    Ink ink = CountInk(frame, c.quadrant);
    // The allowance is two pixels per unit of width, 200 of 10000 for a quadrant, for pixels along
    // the sweep's edges. Nothing may land outside.
    EXPECT_NEAR(ink.inside, c.quadrant.width * c.quadrant.height, c.quadrant.width * 2) << png;
    EXPECT_EQ(ink.outside, 0) << png;
  }
}

TEST_F(UiRendererTest, RadialFillOfAWideRectSplitsItByAngleNotByArea) {
  // An eighth of the area would be 200 * 60 / 8 = 1500 pixels. By angle, the sweep covers just the
  // triangle between the vertical and the 45 degree ray, 30 wide and 30 high, which is 450.
  UiImage image;
  image.rect = {28, 98, 200, 60};
  image.fill = ImageFill::Radial360;
  image.fillOrigin = 2;
  image.fillAmount = 0.125f;  // 45 degrees from the top: short of the top-right corner
  Bitmap frame = DrawOnBlack(image);
  std::string png = Save(frame, "radial_wide");
  // The sweep ends where the 45 degree ray meets the top edge, 30 px right of the centre.
  Ink ink = CountInk(frame, {128, 128, 30, 30});
  EXPECT_NEAR(ink.inside, 30 * 30 / 2, 40) << png;
  EXPECT_EQ(CountInk(frame, {128, 128, 30, 30}).outside, 0) << png;
}

TEST_F(UiRendererTest, TextLabelDrawsInsideItsRectAndNowhereElse) {
  struct Case {
    const char* name;
    TextAlign align;
    TextVerticalAlign vertical;
    TextEffect effect;
  } cases[] = {
      {"left_top", TextAlign::Left, TextVerticalAlign::Top, TextEffect::None},
      {"centre_middle", TextAlign::Center, TextVerticalAlign::Middle, TextEffect::Shadow},
      {"right_bottom", TextAlign::Right, TextVerticalAlign::Bottom, TextEffect::Outline},
  };
  for (const Case& c : cases) {
    UiText label;
    label.text = "Level 12 complete! Collect the reward";
    label.rect = {24, 70, 208, 116};
    label.fontSize = 26;
    label.align = c.align;
    label.verticalAlign = c.vertical;
    label.effect = c.effect;
    // CountInk looks at the brightest channel, so this blue counts as ink and an effect reaching
    // too far is noticed.
    label.effectColor = Color{0.3f, 0.3f, 1.0f};
    Bitmap frame = DrawOnBlack(label);
    std::string png = Save(frame, std::string("text_") + c.name);
    // An outline or shadow may reach its own width past the glyphs.
    float spill = c.effect == TextEffect::None ? 0.0f : 3.0f;
    Rect allowed{label.rect.x - spill, label.rect.y - spill, label.rect.width + 2 * spill,
                 label.rect.height + 2 * spill};
    // The lower bound matters because an empty frame would pass the check for ink outside.
    EXPECT_GT(CountInk(frame, label.rect).inside, 800) << png;
    EXPECT_EQ(CountInk(frame, allowed).outside, 0) << png;
  }
}

TEST_F(UiRendererTest, AlignmentMovesTheInkAcrossTheRect) {
  // The centre of the ink's bounding box.
  auto inkCentre = [&](TextAlign align, TextVerticalAlign vertical) {
    UiText label;
    label.text = "Wave 3";
    label.rect = {16, 16, 224, 224};
    label.align = align;
    label.verticalAlign = vertical;
    Bitmap frame = DrawOnBlack(label);
    // The bounds start inverted, so the first lit pixel sets both corners.
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x)
        if (frame.At(x, y).r > 128) {
          Vec2 p{x + 0.5f, frame.Height() - y - 0.5f};
          low = {std::min(low.x, p.x), std::min(low.y, p.y)};
          high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    return (low + high) * 0.5f;
  };
  Vec2 leftTop = inkCentre(TextAlign::Left, TextVerticalAlign::Top);
  Vec2 centre = inkCentre(TextAlign::Center, TextVerticalAlign::Middle);
  Vec2 rightBottom = inkCentre(TextAlign::Right, TextVerticalAlign::Bottom);
  // The rect runs from 16 to 240 on both axes, with its middle at 128, and y grows upwards, so
  // text at the top has the larger y. The vertical tolerance is wider because "Wave 3" has no
  // descenders and its ink need not be centred within the line.
  EXPECT_LT(leftTop.x, 90);
  EXPECT_NEAR(centre.x, 128, 2);
  EXPECT_GT(rightBottom.x, 166);
  EXPECT_GT(leftTop.y, 200);
  EXPECT_NEAR(centre.y, 128, 6);
  EXPECT_LT(rightBottom.y, 56);
}

TEST_F(UiRendererTest, RenderTextureDrawnAsAnImageShowsWhatItsCameraSaw) {
  auto target = RenderTexture::Create(128, 128);
  Mesh box{MeshPrimitives::Box()};
  Material green = Lit(Color::Green());
  RenderView view = ViewFrom({0, 3, -4}, {0, 0.5f, 0});
  view.target = target.get();
  view.clearColor = Color{1, 1, 1, 1};
  // The texture has to be rendered before DrawOnBlack samples it. The draw item holds plain
  // pointers, so the box and material must outlive this call.
  renderer().Render(
      view, std::vector<DrawItem>{{&box, &green, Mat4::TRS({0, 0.5f, 0}, {}, Vec3::One())}});

  UiImage image;
  image.rect = {64, 64, 128, 128};
  image.texture = target.get();
  Bitmap frame = DrawOnBlack(image);
  std::string png = Save(frame, "render_texture_image");
  // The image leaves a margin of 64 on every side of the 256 pixel frame, so adding 64 is right
  // for rows counted from the top as well as for columns.
  Vec2 boxInTexture = PixelOf(view, {0, 0.5f, 0}, 128, 128);  // rows top down
  EXPECT_TRUE(IsGreen(
      frame.At(64 + static_cast<int>(boxInTexture.x), 64 + static_cast<int>(boxInTexture.y))))
      << png;
  EXPECT_EQ(frame.At(64 + 4, 64 + 4), (Rgba8{255, 255, 255, 255})) << "its clear colour: " << png;
  EXPECT_EQ(frame.At(30, 30), (Rgba8{0, 0, 0, 255})) << png;
  // A lower threshold than the default also catches faint spill around the image.
  Ink ink = CountInk(frame, image.rect, 20);
  EXPECT_EQ(ink.outside, 0) << png;
}

TEST_F(UiRendererTest, SlicedImageKeepsItsCornersWhileTheMiddleStretches) {
  auto panel = Textures::RoundedRect(64, 0.5f);
  UiImage image;
  image.rect = {20, 100, 216, 56};
  image.texture = panel.get();
  image.border = {16, 16, 16, 16};
  Bitmap frame = DrawOnBlack(image);
  std::string png = Save(frame, "sliced");
  // Takes UI coordinates and flips y to a bitmap row: y = 101 reads row 154 of 256.
  auto at = [&](float x, float y) {
    return frame.At(static_cast<int>(x), frame.Height() - 1 - static_cast<int>(y));
  };
  // One pixel in from the lower left corner at (20, 100). The last check does the same at the
  // upper right, where the rect ends at (236, 156).
  EXPECT_LT(at(21, 101).r, 40) << "the rounded corner is cut: " << png;
  EXPECT_GT(at(128, 101).r, 200) << "the edge between corners is solid: " << png;
  EXPECT_GT(at(21, 128).r, 200) << png;
  EXPECT_LT(at(235, 155).r, 40) << png;
}

TEST_F(UiRendererTest, ElementsSharingATextureDrawTogether) {
  UiImage image;
  image.rect = {0, 0, 10, 10};
  ui_->Begin();
  for (int i = 0; i < 10; ++i) {
    image.rect.x = i * 12.0f;
    ui_->Draw(image);
  }
  ui_->End();
  EXPECT_EQ(ui_->DrawCalls(), 1);
  UiText label;
  // The text between the two images breaks the run, and the images are not regrouped across it,
  // which would change what covers what. A result of 3 also shows that the count starts afresh
  // with each Begin.
  label.text = "x";
  ui_->Begin();
  ui_->Draw(image);
  ui_->Draw(label);
  ui_->Draw(image);
  ui_->End();
  EXPECT_EQ(ui_->DrawCalls(), 3);
}

}  // namespace
}  // namespace tl::test
