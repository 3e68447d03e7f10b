#pragma once
// What a material draws with: its GLSL family and variant, its properties with their defaults,
// and its render state. The built-in shaders are found by name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl/MaterialProperties.h"

namespace tl {

enum class ShaderFamily { Toon, Unlit };
enum class BlendMode { Opaque, AlphaBlend, Additive };
enum class CullMode { Back, Front, None };

namespace render_queue {
inline constexpr int kOpaque = 2000;
inline constexpr int kAlphaTest = 2450;
// From here on, draws are blended and sorted back to front.
inline constexpr int kTransparentFrom = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace render_queue

struct ShaderDesc {
  std::string name;
  ShaderFamily family = ShaderFamily::Toon;
  std::vector<std::string> defines;
  std::vector<MaterialProperties::Entry> properties;
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  // Off for markers that must show through whatever stands in front of them.
  bool depthTest = true;
  int queue = render_queue::kOpaque;
  bool castsShadows = true;
  // Draws an inverted-hull outline pass where "_OutlineWidth" is above zero.
  bool outline = false;
};

class Shader {
 public:
  explicit Shader(ShaderDesc desc);
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& Name() const { return desc_.name; }
  ShaderFamily Family() const { return desc_.family; }
  const std::vector<std::string>& Defines() const { return desc_.defines; }
  const std::vector<MaterialProperties::Entry>& Properties() const { return desc_.properties; }
  const PropertyValue* Default(std::string_view property) const;
  BlendMode Blend() const { return desc_.blend; }
  CullMode Cull() const { return desc_.cull; }
  bool DepthWrite() const { return desc_.depthWrite; }
  bool DepthTest() const { return desc_.depthTest; }
  int Queue() const { return desc_.queue; }
  bool CastsShadows() const { return desc_.castsShadows; }
  bool HasOutline() const { return desc_.outline; }
  bool HasDefine(std::string_view define) const;
  // Unique per shader; orders draws so that a program stays bound.
  uint32_t Id() const { return id_; }

  // A built-in shader by name, or null.
  static const Shader* Find(std::string_view name);
  static const std::vector<const Shader*>& All();
  // Flat colour, soft toon light with ambient, ground shadows, optional matcap, planar
  // reflection and outline.
  static const Shader& ToonLit();
  static const Shader& ToonTransparent();
  // Eaten away by noise as "_Transparency" falls from 1 (whole) to 0 (gone).
  static const Shader& ToonDissolve();
  static const Shader& Unlit();
  static const Shader& UnlitTransparent();
  static const Shader& UnlitAdditive();
  // Blended, drawn last and over everything: the hero's marker seen through bodies.
  static const Shader& UnlitOverlay();

 private:
  ShaderDesc desc_;
  uint32_t id_;
};

}  // namespace tl
