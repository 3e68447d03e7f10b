/*
 * Keeps a full set of property values beside a shader it only points to, so that shader must
 * outlive the material.
 */
#include "platform/render/gl/Material.h"

namespace tl {

Material::Material(const Shader& shader, std::string name)
    : shader_(&shader), name_(std::move(name)) {
  for (const auto& e : shader.Properties()) values_.Set(e.name, e.value);
}

// A value survives only if its type matches too: a float under a name that is now a colour gives
// way to the default.
void Material::SetShader(const Shader& shader) {
  MaterialProperties kept;
  for (const auto& e : shader.Properties()) {
    const PropertyValue* mine = values_.Find(e.name);
    kept.Set(e.name, mine && mine->index() == e.value.index() ? *mine : e.value);
  }
  // Values the shader does not know stay too, so switching back and forth loses nothing.
  for (const auto& e : values_.Entries())
    if (!kept.Find(e.name)) kept.Set(e.name, e.value);
  // Replaced last, because the lookups above point into the old values.
  values_ = std::move(kept);
  shader_ = &shader;
}

float Material::GetFloat(std::string_view name) const {
  const float* v = values_.FindFloat(name);
  return v ? *v : 0.0f;
}

Color Material::GetColor(std::string_view name) const {
  const Color* v = values_.FindColor(name);
  return v ? *v : Color::Clear();
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
  const std::shared_ptr<const Texture>* v = values_.FindTexture(name);
  return v ? *v : nullptr;
}

}  // namespace tl
