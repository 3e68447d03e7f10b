/*
 * Turns a label's UTF-8 text into positioned glyph quads. Build decodes the text, has LineBreaker
 * split it into index ranges with measured widths, then places each range with the alignment
 * helpers and a pen moving along the baseline. Measuring and placing add up the same advances and
 * kerning, so centred and right-aligned lines fit their measured width.
 */
#include "platform/ui/gl/TextLayout.h"

#include <cmath>

#include "platform/ui/gl/Font.h"

namespace tl {
namespace {

struct Line {
  size_t begin, end;  // codepoints; trailing spaces excluded
  float width;
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

class LineBreaker {
 public:
  LineBreaker(const std::vector<uint32_t>& text, const Font& font, float size, float maxWidth)
      : text_(text), font_(font), size_(size), scale_(size / Font::kBaseSize), max_(maxWidth) {}

  std::vector<Line> Break() {
    size_t start = 0;
    // Runs one step past the last codepoint to close the final paragraph. Empty text thus yields
    // one empty line, and a text ending in a newline gets an empty last one.
    for (size_t i = 0; i <= text_.size(); ++i)
      if (i == text_.size() || text_[i] == '\n') {
        BreakParagraph(start, i);
        start = i + 1;
      }
    return lines_;
  }

  // Includes the kerning against the codepoint before; the first of a line is measured without it,
  // having no neighbour there.
  float Advance(size_t i) const {
    float kern = i > 0 ? font_.Kerning(text_[i - 1], text_[i], size_) : 0.0f;
    return font_.GetGlyph(text_[i]).advance * scale_ + kern;
  }

 private:
  void BreakParagraph(size_t begin, size_t end) {
    size_t lineStart = begin, lastBreak = begin;
    float width = 0;
    for (size_t i = begin; i < end; ++i) {
      if (IsSpace(text_[i])) lastBreak = i;
      float next =
          width + (i == lineStart ? font_.GetGlyph(text_[i]).advance * scale_ : Advance(i));
      // With 10-unit glyphs and a maximum of 50, "aaa bbb" overflows at the second b (60), so
      // "aaa" is emitted and the line restarts at the first b. Spaces may overhang because Emit
      // trims them. A line's first codepoint is accepted at whatever width, or the loop would
      // never advance.
      if (next > max_ && !IsSpace(text_[i]) && i > lineStart) {
        size_t cut = lastBreak > lineStart ? lastBreak : i;  // else break inside the word
        Emit(lineStart, cut);
        lineStart = cut;
        while (lineStart < end && IsSpace(text_[lineStart])) ++lineStart;
        lastBreak = lineStart;
        // The loop's ++i lands on lineStart again, so codepoints carried over are measured afresh
        // on the new line.
        i = lineStart - 1;
        width = 0;
        continue;
      }
      width = next;
    }
    Emit(lineStart, end);
  }

  // Measures again after trimming, since the running width may include spaces and a word that
  // moved to the next line.
  void Emit(size_t begin, size_t end) {
    while (end > begin && IsSpace(text_[end - 1])) --end;
    float width = 0;
    for (size_t i = begin; i < end; ++i)
      width += i == begin ? font_.GetGlyph(text_[i]).advance * scale_ : Advance(i);
    lines_.push_back({begin, end, width});
  }

  const std::vector<uint32_t>& text_;
  const Font& font_;
  float size_, scale_, max_;
  std::vector<Line> lines_;
};

float LineStart(const UiText& text, float width) {
  switch (text.align) {
    case TextAlign::Left:
      return text.rect.x;
    case TextAlign::Center:
      return text.rect.x + (text.rect.width - width) * 0.5f;
    case TextAlign::Right:
      return text.rect.XMax() - width;
  }
  return text.rect.x;
}

// The y of the block's top edge, with y up. Middle: a 40 high block in a rect from 0 to 100 starts
// at 70 and ends at 30.
float BlockTop(const UiText& text, float height) {
  switch (text.verticalAlign) {
    case TextVerticalAlign::Top:
      return text.rect.YMax();
    case TextVerticalAlign::Middle:
      return text.rect.y + (text.rect.height + height) * 0.5f;
    case TextVerticalAlign::Bottom:
      return text.rect.y + height;
  }
  return text.rect.YMax();
}

}  // namespace

std::vector<uint32_t> TextLayout::DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    uint32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    bool ok = (byte < 0x80 || byte >= 0xC0) && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // A malformed sequence gives one replacement character and skips a single byte, so valid text
    // right after it is still decoded.
    out.push_back(ok ? c : 0xFFFD);
    i += ok ? extra + 1 : 1;
  }
  return out;
}

TextLayoutResult TextLayout::Build(const UiText& text, const Font& font) {
  std::vector<uint32_t> codepoints = DecodeUtf8(text.text);
  float size = text.fontSize, scale = size / Font::kBaseSize;
  float maxWidth = text.wrap ? text.rect.width : INFINITY;
  LineBreaker breaker(codepoints, font, size, maxWidth);
  std::vector<Line> lines = breaker.Break();

  TextLayoutResult result;
  float step = font.LineHeight(size) * text.lineSpacing;
  float ascent = font.Ascent(size), descent = font.Descent(size);
  // Break returns at least one line, so the subtraction cannot wrap below zero. Three lines add
  // two steps.
  result.height = ascent - descent + step * static_cast<float>(lines.size() - 1);
  float baseline = std::round(BlockTop(text, result.height) - ascent);
  for (const Line& line : lines) {
    result.lineWidths.push_back(line.width);
    float pen = std::round(LineStart(text, line.width));
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += font.Kerning(codepoints[i - 1], codepoints[i], size);
      const Glyph& g = font.GetGlyph(codepoints[i]);
      // Glyphs with nothing to draw get no quad but still move the pen below.
      if (g.visible)
        result.glyphs.push_back({&g,
                                 {pen + g.left * scale, baseline + g.bottom * scale,
                                  g.width * scale, g.height * scale}});
      pen += g.advance * scale;
    }
    baseline = std::round(baseline - step);
  }
  return result;
}

}  // namespace tl
