/*
 * Lays out labels with the default font and compares the resulting lines and glyphs with the rect
 * they were given. A helper fixes the font size at 20, TextLayout::Build turns the label into line
 * widths, a height and placed glyphs, and the checks lean on bounds and differences because exact
 * widths depend on the font. The remaining cases call the UTF-8 decoder and the font's glyph
 * lookup directly.
 */
#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "platform/ui/gl/Font.h"
#include "platform/ui/gl/TextLayout.h"

namespace tl::test {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so font() can dereference the
  // pointer without a check.
  void SetUp() override { ASSERT_TRUE(Font::Default()) << "DejaVu Sans is missing"; }
  const Font& font() { return *Font::Default(); }

  static UiText Label(std::string text, Rect rect, TextAlign align = TextAlign::Left) {
    UiText t;
    t.text = std::move(text);
    t.rect = rect;
    t.fontSize = 20;
    t.align = align;
    return t;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesSoThatNoLineIsWiderThanTheRect) {
  UiText label = Label("Upgrade the train to roll faster along the tracks", {0, 0, 150, 200});
  TextLayoutResult layout = TextLayout::Build(label, font());
  ASSERT_GT(layout.lineWidths.size(), 2u);
  for (float w : layout.lineWidths) EXPECT_LE(w, 150.0f);
  label.wrap = false;
  EXPECT_EQ(TextLayout::Build(label, font()).lineWidths.size(), 1u);
}

TEST_F(TextLayoutTest, BreaksInsideAWordOnlyWhenItCannotFitAlone) {
  UiText label = Label("Supercalifragilistic", {0, 0, 60, 200});
  TextLayoutResult layout = TextLayout::Build(label, font());
  EXPECT_GT(layout.lineWidths.size(), 2u);
  for (float w : layout.lineWidths) EXPECT_LE(w, 60.0f);
  size_t glyphs = 0;
  // The comparison adds 1 or 0, so placed entries without a glyph don't count.
  for (const PlacedGlyph& g : layout.glyphs) glyphs += g.glyph != nullptr;
  EXPECT_EQ(glyphs, 20u) << "every letter is placed once";
}

TEST_F(TextLayoutTest, NewlinesStartNewLinesAndTheBlockHeightFollows) {
  UiText one = Label("Win", {0, 0, 300, 300}), three = Label("Win\nLose\nRetry", {0, 0, 300, 300});
  TextLayoutResult a = TextLayout::Build(one, font()), b = TextLayout::Build(three, font());
  EXPECT_EQ(b.lineWidths.size(), 3u);
  // Three lines less one leaves two line steps; the difference cancels whatever a single line
  // contributes.
  EXPECT_NEAR(b.height - a.height, 2 * font().LineHeight(20), 0.01f);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineWithinTheRect) {
  const Rect rect{10, 0, 300, 100};
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    TextLayoutResult layout = TextLayout::Build(Label("Merge", rect, align), font());
    float width = layout.lineWidths[0];
    // The quad starts at the glyph's ink, so the left bearing, scaled from the base size to 20, is
    // taken off to find where the line starts.
    float leftBearing = layout.glyphs.front().glyph->left * 20 / Font::kBaseSize;
    float start = layout.glyphs.front().quad.x - leftBearing;
    float want = align == TextAlign::Left     ? rect.x
                 : align == TextAlign::Center ? rect.x + (rect.width - width) / 2
                                              : rect.XMax() - width;
    EXPECT_NEAR(start, want, 0.51f) << static_cast<int>(align);
  }
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(TextLayout::DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            (std::vector<uint32_t>{'A', 0xE9, 0x20AC, 0x1F600}));
  // The literal is split because \x80b would be read as one longer hex escape. The stray
  // continuation byte gives one U+FFFD, and the cut-off sequence E2 82 gives one for each of its
  // two bytes.
  EXPECT_EQ(TextLayout::DecodeUtf8("a\x80"
                                   "b\xE2\x82"),
            (std::vector<uint32_t>{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
}

TEST_F(TextLayoutTest, GlyphsAreRenderedOnceAndSpacesTakeNoAtlasRoom) {
  const Glyph& a = font().GetGlyph('Q');
  const Glyph& again = font().GetGlyph('Q');
  EXPECT_EQ(&a, &again);
  EXPECT_TRUE(a.visible);
  EXPECT_GT(a.width, 0);
  const Glyph& space = font().GetGlyph(' ');
  EXPECT_FALSE(space.visible);
  EXPECT_GT(space.advance, 0);
}

TEST(FontTest, MissingFileGivesNullAndAnError) {
  LogCapture log;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace tl::test
