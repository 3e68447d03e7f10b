/*
 * Maps material files to plain structs and builds live materials from them. The Describe functions
 * tie the keys in the file to the members, so renaming a key stops existing files from matching.
 * Build starts from the shader's defaults and lays the file's values over them.
 */
#include "platform/render/gl/MaterialAsset.h"

#include "platform/data/LoadReport.h"
#include "platform/data/TypeInfo.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/Texture.h"

namespace tl {

void MaterialFloat::Describe(Fields<MaterialFloat>& f) {
  f.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}

void MaterialColor::Describe(Fields<MaterialColor>& f) {
  f.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}

void MaterialTexture::Describe(Fields<MaterialTexture>& f) {
  f.Field("name", &MaterialTexture::name).Field("value", &MaterialTexture::value);
}

void MaterialAsset::Describe(Fields<MaterialAsset>& f) {
  f.Field("shader", &MaterialAsset::shader)
      .Field("renderQueue", &MaterialAsset::renderQueue)
      .Field("floats", &MaterialAsset::floats)
      .Field("colors", &MaterialAsset::colors)
      .Field("textures", &MaterialAsset::textures);
}

// The path serves both as the material's name and as the place named in the error report.
std::shared_ptr<Material> MaterialAsset::Build(const std::string& path, LoadReport& report) const {
  const Shader* found = Shader::Find(shader);
  if (!found) {
    report.Error({path, "", "Material", "shader", "unknown shader " + shader});
    return nullptr;
  }
  auto material = std::make_shared<Material>(*found, path);
  // The default of -1 passes straight through, and the material then uses its shader's queue.
  material->SetRenderQueue(renderQueue);
  for (const auto& p : floats) material->SetFloat(p.name, p.value);
  for (const auto& p : colors) material->SetColor(p.name, p.value);
  // A texture that did not load leaves the shader's default.
  for (const auto& p : textures)
    if (p.value) material->SetTexture(p.name, p.value.Shared());
  return material;
}

}  // namespace tl
