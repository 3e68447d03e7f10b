#pragma once
// Places the glyphs of a label in its rect: line breaks at spaces when wrapping (or inside a word
// too long for a line), alignment on both axes, kerning. Baselines and line starts land on whole
// pixels so that text stays crisp.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/gl/UiDraw.h"

namespace tl {

struct Glyph;

struct PlacedGlyph {
  const Glyph* glyph;
  Rect quad;  // target pixels
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible ones only
  std::vector<float> lineWidths;
  float height = 0;  // from the first line's ascent to the last line's descent
};

class TextLayout {
 public:
  static TextLayoutResult Build(const UiText& text, const Font& font);
  static std::vector<uint32_t> DecodeUtf8(std::string_view text);
};

}  // namespace tl
