/*
 * Keeps the registry of described types and enumerations, with the lookups that let data refer to
 * types, fields, methods and values by name. A lookup that finds nothing gives null or false and
 * logs nothing, so callers must check. The text arguments of data-bound calls are also turned into
 * typed values here.
 */
#include "platform/data/Types.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace tl {
namespace {

struct Registry {
  // Owns the descriptions, in registration order. The maps below hold plain pointers, which stay
  // valid as the vector grows because each TypeInfo has its own allocation.
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::map<std::type_index, TypeInfo*> byType;
  // The transparent comparison lets Find search with a string_view without building a string.
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::map<std::type_index, EnumInfo> enums;
};

Registry& Reg() {
  // Created on first use, so types may be registered during static initialization.
  static Registry registry;
  return registry;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

bool TypeInfo::Applies(const FieldInfo& field, const void* object) const {
  if (field.selector < 0) return true;
  const FieldInfo& selector = fields[static_cast<size_t>(field.selector)];
  // The object pointer must be the start of the registered type, as In adds the offset to it. With
  // selectedBy {1, 2}, a selector holding 2 applies and one holding 0 does not.
  int value = selector.type->getEnum(selector.In(object));
  return std::find(field.selectedBy.begin(), field.selectedBy.end(), value) !=
         field.selectedBy.end();
}

// Fields may share a name, one for each kind, so this skips those the selector rules out, where
// FindField gives the first match regardless.
const FieldInfo* TypeInfo::FieldFor(std::string_view fieldName, const void* object) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName && Applies(f, object)) return &f;
  return nullptr;
}

namespace detail {
namespace {
template <class N>
bool ReadNumber(const std::string& text, N& out) {
  if (text.empty()) {
    out = 0;
    return true;
  }
  N value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in range: "12" reads, while "12a", " 12" and, for an int,
  // "99999999999" fail and leave out untouched.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // from_chars accepts "inf" and "nan" for floating types, so they are refused here.
  if constexpr (std::is_floating_point_v<N>)
    if (!std::isfinite(value)) return false;
  out = value;
  return true;
}
}  // namespace

bool ReadArgument(const std::string& text, std::string& out) {
  out = text;
  return true;
}
bool ReadArgument(const std::string& text, bool& out) {
  if (text == "true" || text == "1") out = true;
  else if (text == "false" || text == "0" || text.empty()) out = false;
  else return false;
  return true;
}
bool ReadArgument(const std::string& text, int& out) { return ReadNumber(text, out); }
bool ReadArgument(const std::string& text, float& out) { return ReadNumber(text, out); }
bool ReadArgument(const std::string& text, double& out) { return ReadNumber(text, out); }
}  // namespace detail

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const MethodInfo& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

const std::string* EnumInfo::NameOf(int value) const {
  // If two names share a value, the first listed is given.
  for (auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view n, int& out) const {
  for (auto& [name, v] : values)
    if (name == n) {
      out = v;
      return true;
    }
  return false;
}

const TypeInfo* Types::Find(std::string_view name) {
  auto it = Reg().byName.find(name);
  return it == Reg().byName.end() ? nullptr : it->second;
}

const TypeInfo* Types::Find(std::type_index type) { return FindMutable(type); }

TypeInfo* Types::FindMutable(std::type_index type) {
  auto it = Reg().byType.find(type);
  return it == Reg().byType.end() ? nullptr : it->second;
}

// typeid on the reference gives the object's dynamic type, so the most derived class is looked up.
const TypeInfo* Types::Of(const tl::Component& component) { return Find(typeid(component)); }

const EnumInfo* Types::FindEnum(std::type_index type) {
  auto it = Reg().enums.find(type);
  return it == Reg().enums.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> Types::All() {
  std::vector<const TypeInfo*> out;
  for (auto& t : Reg().types) out.push_back(t.get());
  return out;
}

TypeInfo& Types::Add(std::unique_ptr<TypeInfo> info) {
  Registry& r = Reg();
  TypeInfo* raw = info.get();
  // A repeated name is logged but still registered: the later type takes over the name, and the
  // earlier one stays in the list.
  if (r.byName.count(raw->name)) Log::Error("two types are registered as '{}'", raw->name);
  r.byName[raw->name] = raw;
  r.byType[raw->type] = raw;
  r.types.push_back(std::move(info));
  return *raw;
}

void Types::AddEnum(std::type_index type, EnumInfo info) { Reg().enums[type] = std::move(info); }

}  // namespace tl
