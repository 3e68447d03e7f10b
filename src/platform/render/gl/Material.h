#pragma once
// A shader and values for its properties. Renderers share materials; a renderer that needs its
// own values lays MaterialProperties overrides over the shared material instead of copying it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/gl/MaterialProperties.h"
#include "platform/render/gl/Shader.h"

namespace tl {

class Material {
 public:
  explicit Material(const Shader& shader = Shader::ToonLit(), std::string name = {});
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Shader& GetShader() const { return *shader_; }
  // Keeps the values the new shader also has and gives the others its defaults.
  void SetShader(const Shader& shader);
  int RenderQueue() const { return queue_ >= 0 ? queue_ : shader_->Queue(); }
  // A negative queue falls back to the shader's.
  void SetRenderQueue(int queue) { queue_ = queue; }

  bool HasProperty(std::string_view name) const { return values_.Find(name) != nullptr; }
  bool HasFloat(std::string_view name) const { return values_.FindFloat(name) != nullptr; }
  bool HasColor(std::string_view name) const { return values_.FindColor(name) != nullptr; }
  bool HasTexture(std::string_view name) const { return values_.FindTexture(name) != nullptr; }
  // A property the material lacks reads as 0, clear black or no texture.
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { values_.SetFloat(name, value); }
  void SetColor(std::string_view name, Color value) { values_.SetColor(name, value); }
  void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    values_.SetTexture(name, std::move(value));
  }
  const MaterialProperties& Properties() const { return values_; }

 private:
  const Shader* shader_;
  std::string name_;
  int queue_ = -1;
  MaterialProperties values_;
};

}  // namespace tl
