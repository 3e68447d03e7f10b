#pragma once
// Named float, colour and texture values: the properties of a material, and the per-renderer
// overrides laid over them.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Color.h"

namespace tl {

class Texture;

using PropertyValue = std::variant<float, Color, std::shared_ptr<const Texture>>;

class MaterialProperties {
 public:
  struct Entry {
    std::string name;
    PropertyValue value;
  };

  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetColor(std::string_view name, Color value) { Set(name, value); }
  void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    Set(name, std::move(value));
  }
  void Set(std::string_view name, PropertyValue value);

  const PropertyValue* Find(std::string_view name) const;
  const float* FindFloat(std::string_view name) const;
  const Color* FindColor(std::string_view name) const;
  const std::shared_ptr<const Texture>* FindTexture(std::string_view name) const;
  bool Remove(std::string_view name);

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  // A material has a dozen properties at most: a flat list beats a map.
  std::vector<Entry> entries_;
};

}  // namespace tl
