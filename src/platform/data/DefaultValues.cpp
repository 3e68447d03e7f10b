/*
 * Finds component members in a file that repeat their type's default. The parsed JSON is walked
 * object by object, and each known member is compared with what WriteValue makes of the same field
 * in the type's prototype.
 */
#include "platform/data/DefaultValues.h"

#include "platform/data/JsonFields.h"
#include "platform/data/TreeBuilder.h"
#include "platform/data/TypeInfo.h"
#include "platform/data/Types.h"

namespace tl {
namespace {

using json::Json;

void CheckComponent(const Json& component, const std::string& file, const std::string& object,
                    std::vector<LoadProblem>& out) {
  if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return;
  std::string type = component["type"].get<std::string>();
  const TypeInfo* info = Types::Find(type);
  if (!info || !info->prototype) return;
  for (auto it = component.begin(); it != component.end(); ++it) {
    const FieldInfo* field = info->FindField(it.key());
    // WriteValue writes pairs as a list even for a keyed field, so its output cannot stand for the
    // file's form here.
    if (!field || field->type->kind == FieldKind::Pairs) continue;
    // The JSON forms are compared, not the values read: a vector written as [0, 0, 0] differs from
    // {"x": 0, "y": 0, "z": 0} and is not listed.
    if (json::WriteValue(*field->type, field->In(info->prototype.get())) == it.value())
      out.push_back({file, object, type, it.key(), "equals its default: leave it out"});
  }
}

void CheckNode(const Json& node, const std::string& file, const std::string& path,
               std::vector<LoadProblem>& out) {
  if (!node.is_object() || node.contains("template")) return;
  if (node.contains("components") && node["components"].is_array())
    for (const Json& c : node["components"]) CheckComponent(c, file, path, out);
  if (!node.contains("children") || !node["children"].is_array()) return;
  for (const Json& child : node["children"]) {
    std::string name = NodeName(child, "Object");
    CheckNode(child, file, path.empty() ? name : path + "/" + name, out);
  }
}

}  // namespace

std::vector<LoadProblem> FieldsAtDefault(const std::string& file) {
  std::vector<LoadProblem> out;
  // A file that does not parse gives an empty result.
  LoadReport quiet = LoadReport::Quiet();
  Json j;
  if (!json::ParseFile(file, j, quiet)) return out;
  if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
    for (const Json& root : j["objects"]) CheckNode(root, file, NodeName(root, "Object"), out);
  } else {
    CheckNode(j, file, "", out);
  }
  return out;
}

}  // namespace tl
