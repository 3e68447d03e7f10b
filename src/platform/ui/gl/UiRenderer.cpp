/*
 * Draws UI images and labels through OpenGL, gathering triangles that share a state into one draw
 * call. Begin binds the target and sets the fixed state; each Draw names its texture and text
 * settings through Use, which flushes pending vertices when these differ, and then appends its
 * own. End sends what is left. Depth is off, so call order is paint order, and vertices flushed
 * outside Begin and End are dropped with an error.
 */
#include "platform/ui/gl/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/gl/RenderTexture.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Textures.h"
#include "platform/ui/gl/Font.h"
#include "platform/ui/gl/TextLayout.h"

namespace tl {
namespace {

// Maps target pixels, origin bottom-left, to clip space: on a target 800 wide, x = 200 becomes 200
// / 800 * 2 - 1 = -0.5.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white texture draws the plain colour.
constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
uniform sampler2D uTexture;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// Glyph UVs are atlas texels: the atlas may grow while a batch is being filled.
constexpr std::string_view kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
uniform sampler2D uTexture;
uniform vec4 uOutlineColor;
uniform float uOutline;
void main() {
  float d = texture(uTexture, vUv / vec2(textureSize(uTexture, 0))).r;
  float w = max(fwidth(d) * 0.7, 0.002);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  if (uOutline > 0.0) {
    float outer = smoothstep(0.5 - uOutline - w, 0.5 - uOutline + w, d);
    vec4 c = mix(uOutlineColor, vColor, fill);
    oColor = vec4(c.rgb, c.a * outer);
  } else {
    oColor = vec4(vColor.rgb, vColor.a * fill);
  }
}
)";

// The glyph edge sits at field value 0.5 and the outline's outer edge at 0.5 - uOutline. The cap
// keeps that threshold at 0.05 or above; at 0 it would take in the field's empty background.
constexpr float kMaxOutlineField = 0.45f;

}  // namespace

UiRenderer::UiRenderer(Renderer& renderer) : renderer_(renderer) {
  renderer_.Context().MakeCurrent();
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  // The buffer must be bound before the attributes are set, because glVertexAttribPointer records
  // the one bound at that moment in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  auto attribute = [](GLuint slot, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(slot);
    // Byte colours are normalised, so 255 reaches the shader as 1.0; floats pass as they are.
    glVertexAttribPointer(slot, size, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                          sizeof(UiVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, offsetof(UiVertex, x));
  attribute(1, 2, GL_FLOAT, offsetof(UiVertex, u));
  attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, rgba));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  // GL deletes names in whichever context is current, so the renderer's own has to be made current
  // first.
  renderer_.Context().MakeCurrent();
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::Begin(RenderTexture* target) {
  GlDevice& device = renderer_.Device();
  device.Begin();
  TargetSize size = device.BindTarget(target);
  width_ = static_cast<float>(size.width);
  height_ = static_cast<float>(size.height);
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_SCISSOR_TEST);
  device.SetBlend(BlendMode::AlphaBlend);
  device.SetDepth(false, false);
  device.SetCull(CullMode::None, false);
  drawCalls_ = 0;
  drawing_ = true;
}

void UiRenderer::Clear(Color color) {
  // Sends earlier draws first, so that the clear wipes them instead of their landing on top of it.
  Flush();
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void UiRenderer::Draw(const UiImage& image) {
  // Use comes before the append: it may flush, and the new vertices must not go out with the
  // previous batch's state.
  Use({image.texture ? image.texture : Textures::White().get(), false, {}, 0});
  ImageGeometry::Append(image, vertices_);
}

void UiRenderer::Draw(const UiText& text) {
  const Font* font = text.font ? text.font : Font::Default().get();
  if (!font) return;
  TextLayoutResult layout = TextLayout::Build(text, *font);
  // Drawn first so that it lies beneath the label; both passes share one layout.
  if (text.effect == TextEffect::Shadow)
    DrawGlyphs(layout, *font, text.shadowOffset, text.effectColor, {}, 0);
  float outline = 0;
  if (text.effect == TextEffect::Outline) {
    // Converts the width from target pixels to pixels at the font's base size, then to field
    // units. At half the base size, a 2 pixel outline is 4 base pixels. The floor of 1 keeps a
    // zero font size out of the division.
    float basePixels = text.outlineWidth * Font::kBaseSize / std::max(text.fontSize, 1.0f);
    outline = std::min(basePixels * Font::FieldPerPixel(), kMaxOutlineField);
  }
  DrawGlyphs(layout, *font, {}, text.color, text.effectColor, outline);
}

void UiRenderer::DrawGlyphs(const TextLayoutResult& layout, const Font& font, Vec2 offset,
                            Color color, Color outlineColor, float outline) {
  Use({font.Atlas().get(), true, outlineColor, outline});
  for (const PlacedGlyph& placed : layout.glyphs) {
    const Glyph& g = *placed.glyph;
    Rect quad = placed.quad;
    // Only the quad moves by the offset; the layout stays untouched for the next pass.
    quad.x += offset.x;
    quad.y += offset.y;
    UvRect texels{static_cast<float>(g.atlasX), static_cast<float>(g.atlasY),
                  static_cast<float>(g.atlasX) + g.width, static_cast<float>(g.atlasY) + g.height};
    ImageGeometry::AppendQuad(quad, texels, color, vertices_);
  }
}

void UiRenderer::End() {
  Flush();
  glBindVertexArray(0);
  drawing_ = false;
}

void UiRenderer::Use(const Batch& batch) {
  bool same = batch.texture == batch_.texture && batch.text == batch_.text &&
              batch.outline == batch_.outline && batch.outlineColor == batch_.outlineColor;
  if (!same) Flush();
  // Replaced only after the flush, which draws with the old batch_.
  batch_ = batch;
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  if (!drawing_) {
    Log::Error("UI drawn outside Begin and End");
    vertices_.clear();
    return;
  }
  GlDevice& device = renderer_.Device();
  GlProgram* program = device.Program(batch_.text ? "ui-text" : "ui", [&] {
    return ProgramSource{ComposeGlsl(device.Api(), {}, kUiVertex),
                         ComposeGlsl(device.Api(), {}, batch_.text ? kTextFragment : kUiFragment)};
  });
  if (program) {
    glUseProgram(program->Id());
    glUniform2f(program->Location("uTargetSize"), width_, height_);
    // The image shader declares neither outline uniform. GL gives -1 as the location of an unknown
    // name and ignores values set there.
    glUniform1f(program->Location("uOutline"), batch_.outline);
    Color c = batch_.outlineColor;
    glUniform4f(program->Location("uOutlineColor"), c.r, c.g, c.b, c.a);
    device.BindTexture(0, batch_.texture);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    size_t bytes = vertices_.size() * sizeof(UiVertex);
    // Grows to the need or to double the old capacity, whichever is larger: from 1000 bytes, a
    // need of 1200 gives 2000 and a need of 3000 gives 3000. Doubling keeps reallocations rare as
    // the UI grows.
    if (bytes > capacity_) {
      capacity_ = std::max(bytes, capacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
  }
  // Cleared even when no program was available, or these vertices would be drawn with the next
  // batch's state.
  vertices_.clear();
}

}  // namespace tl
