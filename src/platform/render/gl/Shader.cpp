/*
 * Describes the built-in shaders and finds them by name. Base descriptions for toon and unlit are
 * passed through functions that change some of their state, so each variant is its base plus its
 * differences. The finished shaders are function statics, built on first call, which is also when
 * their default textures are asked for. They cannot be copied, so other code can tell shaders
 * apart by address, as the rig bake does.
 */
#include "platform/render/gl/Shader.h"

#include <algorithm>
#include <atomic>

#include "platform/render/gl/Textures.h"

namespace tl {
namespace {

using Entries = std::vector<MaterialProperties::Entry>;

// Counts from 1, and atomically, so shaders made on different threads still get different ids. The
// numbers follow the order of creation, which depends on which shader is asked for first.
uint32_t NextShaderId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

Entries ToonProperties() {
  return {
      {"_Color", Color::White()},
      {"_MainTex", Textures::White()},
      // How much the light shapes the colour: 0 draws the flat albedo (used by hit flashes).
      {"_Shadow", 1.0f},
      {"_Transparency", 1.0f},
      {"_MatcapTex", Textures::DefaultMatcap()},
      {"_Matcap", 0.0f},
      // Sampled in screen space, mirrored: a planar reflection camera's image.
      {"_ReflectionTex", Textures::Black()},
      {"_Reflection", 0.0f},
      {"_EmissionColor", Color::Black()},
  };
}

Entries WithOutline(Entries entries) {
  // At width zero the outline stays off until a material raises it, though the shader supports it.
  entries.push_back({"_OutlineWidth", 0.0f});
  entries.push_back({"_OutlineColor", Color{0.13f, 0.11f, 0.16f, 1}});
  return entries;
}

Entries UnlitProperties() {
  return {{"_Color", Color::White()}, {"_MainTex", Textures::White()}, {"_Transparency", 1.0f}};
}

ShaderDesc ToonDesc(std::string name) {
  ShaderDesc d;
  d.name = std::move(name);
  d.properties = WithOutline(ToonProperties());
  d.outline = true;
  return d;
}

ShaderDesc Blended(ShaderDesc d, BlendMode blend) {
  d.blend = blend;
  // Blended surfaces leave the depth buffer alone, so they do not hide what is drawn behind them
  // later. Their queue of 3000 also lies past the 2500 limit, which keeps parts using them out of
  // a baked rig.
  d.depthWrite = false;
  d.queue = render_queue::kTransparent;
  d.castsShadows = false;
  d.outline = false;
  d.defines.push_back("TRANSPARENT");
  return d;
}

ShaderDesc UnlitDesc(std::string name) {
  ShaderDesc d;
  d.name = std::move(name);
  d.family = ShaderFamily::Unlit;
  d.properties = UnlitProperties();
  return d;
}

ShaderDesc ToonTransparentDesc() {
  ShaderDesc d = Blended(ToonDesc("Toon/Transparent"), BlendMode::AlphaBlend);
  // Blended turns the outline flag off but leaves the outline properties that ToonDesc added, so
  // the list is set again without them.
  d.properties = ToonProperties();
  return d;
}

ShaderDesc ToonDissolveDesc() {
  ShaderDesc d = ToonDesc("Toon/Dissolve");
  d.defines.push_back("DISSOLVE");
  // At 2450 this stays below the transparent range: fragments are discarded instead of blended, so
  // it goes on writing depth and casting shadows.
  d.queue = render_queue::kAlphaTest;
  d.properties.push_back({"_EdgeColor", Color{1.0f, 0.62f, 0.25f, 1}});
  d.properties.push_back({"_EdgeWidth", 0.08f});
  d.properties.push_back({"_NoiseScale", 5.0f});
  return d;
}

ShaderDesc UnlitTransparentDesc(std::string name, BlendMode blend) {
  ShaderDesc d = Blended(UnlitDesc(std::move(name)), blend);
  d.cull = CullMode::None;  // sprites, blob shadows and effects are seen from both sides
  return d;
}

ShaderDesc UnlitOverlayDesc() {
  ShaderDesc d = UnlitTransparentDesc("Unlit/Overlay", BlendMode::AlphaBlend);
  d.depthTest = false;
  // Replaces the 3000 set by Blended, so this step must follow it; 4000 sorts the overlay after
  // the other blended shaders.
  d.queue = render_queue::kOverlay;
  return d;
}

}  // namespace

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)), id_(NextShaderId()) {}

// Null means the shader has no such property. The pointer stays good as long as the shader, whose
// description does not change after construction.
const PropertyValue* Shader::Default(std::string_view property) const {
  for (const auto& e : desc_.properties)
    if (e.name == property) return &e.value;
  return nullptr;
}

bool Shader::HasDefine(std::string_view define) const {
  return std::find(desc_.defines.begin(), desc_.defines.end(), define) != desc_.defines.end();
}

const Shader& Shader::ToonLit() {
  static const Shader shader(ToonDesc("Toon/Lit"));
  return shader;
}

const Shader& Shader::ToonTransparent() {
  static const Shader shader(ToonTransparentDesc());
  return shader;
}

const Shader& Shader::ToonDissolve() {
  static const Shader shader(ToonDissolveDesc());
  return shader;
}

const Shader& Shader::Unlit() {
  static const Shader shader(UnlitDesc("Unlit/Color"));
  return shader;
}

const Shader& Shader::UnlitTransparent() {
  static const Shader shader(UnlitTransparentDesc("Unlit/Transparent", BlendMode::AlphaBlend));
  return shader;
}

const Shader& Shader::UnlitAdditive() {
  static const Shader shader(UnlitTransparentDesc("Unlit/Additive", BlendMode::Additive));
  return shader;
}

const Shader& Shader::UnlitOverlay() {
  static const Shader shader(UnlitOverlayDesc());
  return shader;
}

// Asking for the list builds each shader in it. A new built-in must be added here too, or Find
// will not see it.
const std::vector<const Shader*>& Shader::All() {
  static const std::vector<const Shader*> all = {
      &ToonLit(), &ToonTransparent(),  &ToonDissolve(),
      &Unlit(),   &UnlitTransparent(), &UnlitAdditive(), &UnlitOverlay()};
  return all;
}

const Shader* Shader::Find(std::string_view name) {
  // Names must match exactly, case included.
  for (const Shader* s : All())
    if (s->Name() == name) return s;
  return nullptr;
}

}  // namespace tl
