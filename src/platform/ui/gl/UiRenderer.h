#pragma once
// Draws UI images and text labels over a target, in order, batching what shares a texture.
// It draws with its renderer's context and must be destroyed before that context.
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/gl/ImageGeometry.h"
#include "platform/ui/gl/UiDraw.h"

namespace tl {

class Renderer;
class RenderTexture;
struct TextLayoutResult;

class UiRenderer {
 public:
  explicit UiRenderer(Renderer& renderer);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // UI space is the target's pixels, (0, 0) at its bottom left; the screen when null.
  void Begin(RenderTexture* target = nullptr);
  void Clear(Color color);
  void Draw(const UiImage& image);
  void Draw(const UiText& text);
  void End();

  int DrawCalls() const { return drawCalls_; }

 private:
  struct Batch {
    const Texture* texture = nullptr;
    bool text = false;
    Color outlineColor;
    float outline = 0;  // in distance-field units
  };
  void Use(const Batch& batch);
  void Flush();
  void DrawGlyphs(const TextLayoutResult& layout, const Font& font, Vec2 offset, Color color,
                  Color outlineColor, float outline);

  Renderer& renderer_;
  float width_ = 0, height_ = 0;
  bool drawing_ = false;
  Batch batch_;
  std::vector<UiVertex> vertices_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  size_t capacity_ = 0;
  int drawCalls_ = 0;
};

}  // namespace tl
