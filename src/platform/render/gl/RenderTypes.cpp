/*
 * Registers the renderer's records, components and asset loaders by name, and holds the loaders
 * for textures and materials, which report a failure and return null.
 */
#include "platform/render/gl/RenderTypes.h"

#include "platform/data/Assets.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/render/gl/DirectionalLight.h"
#include "platform/render/gl/Material.h"
#include "platform/render/gl/MaterialAsset.h"
#include "platform/render/gl/MeshAsset.h"
#include "platform/render/gl/MeshRenderer.h"
#include "platform/render/gl/RigidModel.h"
#include "platform/render/gl/Texture.h"

namespace tl {
namespace {

std::shared_ptr<const void> LoadTexture(const std::string& path, LoadReport& report) {
  // The path comes without an extension: "props/crate" reads props/crate.png under the resources
  // folder.
  std::string file = Resources::ResourcesDir() + "/" + path + ".png";
  std::shared_ptr<Texture> texture = Texture::LoadPng(file);
  if (!texture) report.Error({file, "", "Texture", "", "cannot read the image"});
  return texture;
}

std::shared_ptr<const void> LoadMaterial(const std::string& path, LoadReport& report) {
  // A material loads in two steps: Assets supplies the data record, then Build makes the material
  // from it. The cast is unchecked and relies on the type asked for in the same call. A record
  // that fails to load gives null.
  auto record = std::static_pointer_cast<const MaterialAsset>(
      Assets::Load(typeid(MaterialAsset), path, report));
  return record ? record->Build(path, report) : nullptr;
}

}  // namespace

void RegisterRenderTypes() {
  Types::Record<MaterialFloat>("MaterialFloat");
  Types::Record<MaterialColor>("MaterialColor");
  Types::Record<MaterialTexture>("MaterialTexture");
  Types::Record<MaterialAsset>("MaterialAsset");
  Assets::RegisterDataAsset<MaterialAsset>("MaterialAsset");
  Assets::RegisterLoader(typeid(Texture), "Texture", LoadTexture);
  Assets::RegisterLoader(typeid(Material), "Material", LoadMaterial, "Materials");
  MeshAsset::Register();
  Types::Component<MeshRenderer>("MeshRenderer");
  Types::Component<RigidModel>("RigidModel");
  Types::Component<DirectionalLight>("DirectionalLight");
}

}  // namespace tl
