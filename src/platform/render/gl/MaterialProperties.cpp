/*
 * Keeps named values in a flat list that is scanned for an exact name. Set replaces the value of a
 * name already present, so names stay unique, and the typed finders go through Find before testing
 * which type the variant holds.
 */
#include "platform/render/gl/MaterialProperties.h"

#include <algorithm>

namespace tl {

void MaterialProperties::Set(std::string_view name, PropertyValue value) {
  for (Entry& e : entries_)
    if (e.name == name) {
      e.value = std::move(value);
      return;
    }
  entries_.push_back({std::string(name), std::move(value)});
}

const PropertyValue* MaterialProperties::Find(std::string_view name) const {
  // The pointer aims into the vector, so adding a name, removing one or clearing the list can
  // leave it dangling.
  for (const Entry& e : entries_)
    if (e.name == name) return &e.value;
  return nullptr;
}

const float* MaterialProperties::FindFloat(std::string_view name) const {
  const PropertyValue* v = Find(name);
  // A missing name and a value of another type both give null.
  return v ? std::get_if<float>(v) : nullptr;
}

const Color* MaterialProperties::FindColor(std::string_view name) const {
  const PropertyValue* v = Find(name);
  return v ? std::get_if<Color>(v) : nullptr;
}

const std::shared_ptr<const Texture>* MaterialProperties::FindTexture(std::string_view name) const {
  const PropertyValue* v = Find(name);
  return v ? std::get_if<std::shared_ptr<const Texture>>(v) : nullptr;
}

bool MaterialProperties::Remove(std::string_view name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == name; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

}  // namespace tl
