#pragma once
// A TrueType font drawn as signed distance fields: glyphs are rendered once at a base size into
// a shared atlas, on first use, and scale to any text size with crisp edges and outlines.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tl {

class Texture;

// Sizes in base pixels (see Font::kBaseSize); y up from the baseline.
struct Glyph {
  float advance = 0;
  float left = 0, bottom = 0, width = 0, height = 0;  // the quad around the pen position
  int atlasX = 0, atlasY = 0;                         // bottom-left texel of the quad
  bool visible = false;                               // spaces have only an advance
};

class Font {
 public:
  static constexpr float kBaseSize = 48.0f;
  // The distance field reaches this many base pixels beyond each outline.
  static constexpr int kSpread = 6;

  // Null, with a logged error, when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  static const std::shared_ptr<Font>& Default();
  static const std::shared_ptr<Font>& DefaultBold();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return path_; }
  // At a size of `size` pixels per em.
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // below the baseline: negative
  float LineHeight(float size) const { return lineHeight_ * size; }
  float Kerning(uint32_t left, uint32_t right, float size) const;
  // Rendered into the atlas on first use.
  const Glyph& GetGlyph(uint32_t codepoint) const;
  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
  // How far the field's 0..1 values move per base pixel of distance.
  static constexpr float FieldPerPixel() { return 0.5f / kSpread; }

 private:
  struct Face;
  Font();
  Glyph Rasterise(uint32_t codepoint) const;
  bool Place(int width, int height, int& x, int& y) const;
  void GrowAtlas() const;

  std::string path_;
  std::unique_ptr<Face> face_;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;  // per em
  std::shared_ptr<Texture> atlas_;
  mutable std::unordered_map<uint32_t, Glyph> glyphs_;
  mutable int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  mutable bool atlasFullReported_ = false;
};

}  // namespace tl
