/*
 * Turns a sprite path into a texture with slicing data, reading a PNG when the resources hold one
 * and otherwise rasterising a shape description. Register hands Load to the asset layer as the
 * loader for Sprite, beside the data types a description is made of. Load either reads the image
 * itself or goes through FromShapes, which fetches the SpriteAsset through Assets and renders it.
 * Both routes return null when they cannot produce a sprite.
 */
#include "platform/ui/gl/Sprite.h"

#include <filesystem>

#include "platform/data/Assets.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/render/gl/Texture.h"
#include "platform/ui/gl/SpriteAsset.h"
#include "platform/ui/gl/SpriteRaster.h"

namespace tl {
namespace {

std::shared_ptr<const Sprite> FromShapes(const std::string& path, LoadReport& report) {
  auto asset =
      std::static_pointer_cast<const SpriteAsset>(Assets::Load(typeid(SpriteAsset), path, report));
  if (!asset) return nullptr;
  Bitmap bitmap = SpriteRaster::Render(*asset, Resources::FileOf(path), report);
  // Render has already reported why the bitmap is empty, so nothing is added here.
  if (bitmap.Empty()) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::FromBitmap(bitmap, path);
  // Icons are drawn well below their texture size on small screens.
  sprite->texture->SetFilter(TextureFilter::Mipmapped);
  sprite->border = asset->border;
  sprite->pixelsPerUnit = asset->pixelsPerUnit;
  return sprite;
}

}  // namespace

void Sprite::Register() {
  Types::Enum<SpriteShapeKind>("SpriteShapeKind", {{"Circle", SpriteShapeKind::Circle},
                                                   {"Ring", SpriteShapeKind::Ring},
                                                   {"RoundedRect", SpriteShapeKind::RoundedRect},
                                                   {"Triangle", SpriteShapeKind::Triangle},
                                                   {"Polygon", SpriteShapeKind::Polygon},
                                                   {"Capsule", SpriteShapeKind::Capsule}});
  // The enum and the three smaller records go in ahead of SpriteAsset, whose fields are built from
  // them.
  Types::Record<SpriteShape>("SpriteShape");
  Types::Record<SpriteOutline>("SpriteOutline");
  Types::Record<SpriteShadow>("SpriteShadow");
  Types::Record<SpriteAsset>("SpriteAsset");
  Assets::RegisterDataAsset<SpriteAsset>("SpriteAsset");
  Assets::RegisterLoader(
      typeid(Sprite), "Sprite",
      [](const std::string& path, LoadReport& report) -> std::shared_ptr<const void> {
        return Load(path, report);
      },
      "Sprites");
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path, LoadReport& report) {
  std::string png = Resources::ResourcesDir() + "/" + path + ".png";
  if (!std::filesystem::exists(png)) return FromShapes(path, report);
  // An image file carries no slicing data, so border and pixelsPerUnit keep their member defaults
  // on this route; only shape descriptions set them.
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::LoadPng(png);
  if (!sprite->texture) {
    report.Error({png, "", "Sprite", "", "cannot read the image"});
    return nullptr;
  }
  return sprite;
}

}  // namespace tl
