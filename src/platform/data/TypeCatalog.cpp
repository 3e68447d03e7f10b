#include "platform/data/TypeCatalog.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <limits>
#include <vector>

#include "platform/data/JsonFields.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::UInt:
      return "unsigned int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vector2";
    case FieldKind::Vec3:
      return "vector3";
    case FieldKind::Vec4:
      return "vector4";
    case FieldKind::Quat:
      return "rotation";
    case FieldKind::Color:
      return "colour";
    case FieldKind::Enum:
      return "enum";
    case FieldKind::ObjectRef:
      return "object reference";
    case FieldKind::ComponentRef:
      return "component reference";
    case FieldKind::Template:
      return "template";
    case FieldKind::Asset:
      return "asset";
    case FieldKind::List:
      return "list";
    case FieldKind::Pairs:
      return "pairs";
    case FieldKind::Optional:
      return "optional";
    case FieldKind::Record:
      return "record";
  }
  return "?";
}

std::string TypeName(const FieldType& type) {
  if (type.kind == FieldKind::List) return "list of " + TypeName(*type.element);
  if (type.kind == FieldKind::Optional) return TypeName(*type.element) + " or null";
  if (type.kind == FieldKind::Pairs)
    return "list of pairs (" + TypeName(*type.first) + ", " + TypeName(*type.element) + ")";
  if (type.kind == FieldKind::Enum)
    if (const EnumInfo* e = Types::FindEnum(type.cppType)) return e->name;
  if (type.kind == FieldKind::Record)
    if (const TypeInfo* r = Types::Find(type.cppType)) return r->name;
  return KindName(type.kind);
}

std::string EnumHint(const FieldType& type) {
  bool holds = type.kind == FieldKind::List || type.kind == FieldKind::Optional;
  const FieldType* t = holds ? type.element : &type;
  if (t->kind != FieldKind::Enum) return "";
  const EnumInfo* e = Types::FindEnum(t->cppType);
  if (!e) return "";
  std::string out = "one of ";
  for (size_t i = 0; i < e->values.size(); ++i) out += (i ? ", `" : "`") + e->values[i].first + "`";
  return out;
}

// "when `type` is `bool` or `trigger`"
std::string SelectorHint(const TypeInfo& info, const FieldInfo& f) {
  const FieldInfo& selector = info.fields[static_cast<size_t>(f.selector)];
  const EnumInfo* e = Types::FindEnum(selector.type->cppType);
  std::string out = "when `" + selector.name + "` is ";
  for (size_t i = 0; i < f.selectedBy.size(); ++i) {
    const std::string* name = e ? e->NameOf(f.selectedBy[i]) : nullptr;
    out += (i == 0 ? "`" : i + 1 == f.selectedBy.size() ? " or `" : ", `") +
           (name ? *name : std::to_string(f.selectedBy[i])) + "`";
  }
  return out;
}

std::string Hints(const TypeInfo& info, const FieldInfo& f) {
  std::vector<std::string> hints;
  if (f.selector >= 0) hints.push_back(SelectorHint(info, f));
  if (f.required) hints.push_back("required");
  if (f.HasRange()) {
    std::string range = (f.minExcluded ? "above " : "from ") + fmt::format("{}", f.min);
    if (f.max < std::numeric_limits<double>::infinity())
      range += (f.minExcluded ? ", at most " : " to ") + fmt::format("{}", f.max);
    hints.push_back(range);
  }
  if (f.dropsBad) hints.push_back("bad entries left out");
  if (f.keyed) hints.push_back("written as an object");
  if (f.decimals >= 0) hints.push_back(fmt::format("written with {} decimals", f.decimals));
  if (std::string e = EnumHint(*f.type); !e.empty()) hints.push_back(e);
  return fmt::format("{}", fmt::join(hints, "; "));
}

// Pipes would end a table cell.
std::string Cell(std::string text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

void WriteType(std::string& out, const TypeInfo& info) {
  out += fmt::format("### {}\n\n", info.name);
  if (info.fields.empty()) {
    out += "No fields.\n\n";
  } else {
    out += "| Field | Type | Default | Hints |\n|---|---|---|---|\n";
    for (const FieldInfo& f : info.fields) {
      std::string value = json::WriteValue(*f.type, f.In(info.prototype.get())).dump();
      out += fmt::format("| `{}` | {} | `{}` | {} |\n", f.name, TypeName(*f.type), Cell(value),
                         Hints(info, f));
    }
    out += "\n";
  }
  if (info.methods.empty()) return;
  out += "Methods: ";
  for (size_t i = 0; i < info.methods.size(); ++i) {
    size_t arity = info.methods[i].arity;
    std::string parameters =
        arity == 0 ? "" : fmt::format("{} argument{}", arity, arity == 1 ? "" : "s");
    out += fmt::format("{}`{}({})`", i ? ", " : "", info.methods[i].name, parameters);
  }
  out += "\n\n";
}

}  // namespace

std::string TypeCatalog::Markdown() {
  std::string out =
      "# Components and records\n\n"
      "Generated by `validate --describe` from the type registry; do not edit by hand. A "
      "field left out of a template keeps its default.\n\n";
  for (bool components : {true, false}) {
    out += components ? "## Components\n\n" : "## Records\n\n";
    for (const TypeInfo* info : Types::All())
      if (info->isComponent == components) WriteType(out, *info);
  }
  return out;
}

}  // namespace tl
