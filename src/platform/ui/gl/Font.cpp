/*
 * Loads a TrueType face through stb_truetype and packs its glyphs, as distance fields, into one
 * texture. Load reads the file, the metrics and an empty atlas; from then on GetGlyph drives the
 * work, with Rasterise rendering a glyph, Place finding it room and GrowAtlas adding height.
 * Glyphs fill shelves from left to right, and shelves stack upwards. A placed glyph never moves,
 * so the texel positions in the cache stay valid.
 */
#include "platform/ui/gl/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/gl/Texture.h"

namespace tl {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
// The field's value on the outline itself. It changes by 128 / 6, about 21.3, per base pixel,
// rising inwards and reaching 0 six pixels outside.
constexpr unsigned char kEdgeValue = 128;
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

struct Font::Face {
  // Must live as long as `info`, which points into these bytes.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float unitScale = 0;  // font units to ems
};

Font::Font() : face_(std::make_unique<Face>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::shared_ptr<Font> font(new Font());
  Face& face = *font->face_;
  face.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves no data and takes the same failure path as a bad font.
  int offset = face.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset)) {
    Log::Error("Cannot load font {}", path);
    return nullptr;
  }
  font->path_ = path;
  face.unitScale = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  font->ascent_ = ascent * face.unitScale;
  font->descent_ = descent * face.unitScale;
  // Descent is negative, so subtracting it adds: 0.9, -0.2 and no gap give 1.1 per em.
  font->lineHeight_ = (ascent - descent + gap) * face.unitScale;
  font->atlas_ = Texture::FromR8(kAtlasWidth, kAtlasStartHeight, {}, "FontAtlas " + path);
  return font;
}

const std::shared_ptr<Font>& Font::Default() {
  // Loaded once, on the first call; a failed load is kept as well, so the result stays null.
  static const std::shared_ptr<Font> font = Load(kDejaVuSans);
  return font;
}

const std::shared_ptr<Font>& Font::DefaultBold() {
  static const std::shared_ptr<Font> font = Load(kDejaVuSansBold);
  return font;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  int units =
      stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
  return units * face_->unitScale * size;
}

const Glyph& Font::GetGlyph(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  // Later insertions do not move the map's elements, so returned references stay good. A glyph
  // that found no room is cached too and is not tried again.
  if (it == glyphs_.end()) it = glyphs_.emplace(codepoint, Rasterise(codepoint)).first;
  return it->second;
}

Glyph Font::Rasterise(uint32_t codepoint) const {
  const stbtt_fontinfo& info = face_->info;
  int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  float scale = face_->unitScale * kBaseSize;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  Glyph glyph;
  glyph.advance = advance * scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* field =
      stbtt_GetGlyphSDF(&info, scale, index, kSpread, kEdgeValue,
                        static_cast<float>(kEdgeValue) / kSpread, &w, &h, &xoff, &yoff);
  // A glyph without a shape, such as a space, has no field and keeps only its advance.
  if (!field) return glyph;
  int x = 0, y = 0;
  if (Place(w, h, x, y)) {
    // Taken after Place, which may have grown the atlas and its pixels.
    std::vector<uint8_t>& pixels = atlas_->EditPixels();
    // The field's rows run top down; the atlas's bottom up.
    for (int row = 0; row < h; ++row)
      std::memcpy(&pixels[static_cast<size_t>(y + h - 1 - row) * atlas_->Width() + x],
                  field + static_cast<size_t>(row) * w, static_cast<size_t>(w));
    // The field's offset runs down from the baseline to its top row, so the bottom edge with y up
    // is -yoff - h: an offset of -40 and height 52 give -12.
    glyph = {glyph.advance,
             static_cast<float>(xoff),
             static_cast<float>(-yoff - h),
             static_cast<float>(w),
             static_cast<float>(h),
             x,
             y,
             true};
  }
  stbtt_FreeSDF(field, nullptr);
  return glyph;
}

bool Font::Place(int width, int height, int& x, int& y) const {
  // One texel is left between neighbours. At shelfX_ 1000 a glyph 30 wide needs 1031 of the 1024
  // texels, so it opens a new shelf above the tallest glyph of this one.
  if (shelfX_ + width + 1 > atlas_->Width()) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  // Doubling goes 512, 1024, 2048, 4096; at the last height a glyph that does not fit is refused,
  // and the error is logged once per font.
  while (shelfY_ + height + 1 > atlas_->Height()) {
    if (atlas_->Height() >= kAtlasMaxHeight) {
      if (!atlasFullReported_)
        Log::Error("Font atlas of {} is full; new glyphs are not drawn", path_);
      atlasFullReported_ = true;
      return false;
    }
    GrowAtlas();
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void Font::GrowAtlas() const {
  // New rows go on top, so every placed glyph keeps its texels.
  std::vector<uint8_t> old = atlas_->Pixels();
  atlas_->Resize(atlas_->Width(), atlas_->Height() * 2);
  // The width is unchanged, so the old pixels are exactly the first rows of the new atlas.
  std::copy(old.begin(), old.end(), atlas_->EditPixels().begin());
}

}  // namespace tl
