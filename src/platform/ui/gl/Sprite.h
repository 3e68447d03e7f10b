#pragma once
// A loaded sprite: its texture and how it slices. Loaded through Assets from "Sprites/<name>":
// a PNG file when there is one, else shapes described in "<name>.json" (see SpriteAsset).
#include <memory>
#include <string>

#include "platform/math/Vec.h"

namespace tl {

class LoadReport;
class Texture;

struct Sprite {
  std::shared_ptr<Texture> texture;
  Vec4 border;  // nine-slice, texture pixels: left, bottom, right, top
  float pixelsPerUnit = 1;

  // Registers the sprite loader and its data types with the data layer.
  static void Register();
  // Null, with the problem reported, when neither file is there or usable.
  static std::shared_ptr<const Sprite> Load(const std::string& path, LoadReport& report);
};

}  // namespace tl
