#pragma once
// A material as designers write it under "Materials/":
//   {"shader": "Toon/Lit",
//    "colors": [{"name": "_Color", "value": [0.9, 0.3, 0.2, 1]}],
//    "floats": [{"name": "_OutlineWidth", "value": 0.03}],
//    "textures": [{"name": "_MainTex", "value": {"asset": "Textures/Bricks"}}]}
// Properties the shader does not have are kept, as a material keeps them.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/AssetRef.h"
#include "platform/math/Color.h"

namespace tl {

class LoadReport;
class Material;
class Texture;
template <class T>
class Fields;

struct MaterialFloat {
  std::string name;
  float value = 0;
  static void Describe(Fields<MaterialFloat>& f);
};

struct MaterialColor {
  std::string name;
  Color value = Color::White();
  static void Describe(Fields<MaterialColor>& f);
};

struct MaterialTexture {
  std::string name;
  AssetRef<Texture> value;
  static void Describe(Fields<MaterialTexture>& f);
};

struct MaterialAsset {
  std::string shader = "Toon/Lit";
  int renderQueue = -1;  // the shader's
  std::vector<MaterialFloat> floats;
  std::vector<MaterialColor> colors;
  std::vector<MaterialTexture> textures;
  static void Describe(Fields<MaterialAsset>& f);

  // Null, with the problem reported, when the shader is unknown.
  std::shared_ptr<Material> Build(const std::string& path, LoadReport& report) const;
};

}  // namespace tl
