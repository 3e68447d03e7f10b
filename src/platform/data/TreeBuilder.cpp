/*
 * Turns a JSON node into a SceneObject tree, recursing through children and starting from a clone
 * where the node names a template. Values go on in layers: the node's own members, its components,
 * overrides inside an instance, then added children. Bad input is reported with its object path
 * and skipped where possible, so one run can gather many problems. References met in components
 * are only queued in refs_, so ResolveReferences must follow the Build calls, while the built
 * objects still exist.
 */
#include "platform/data/TreeBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Cloner.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"

namespace tl {

using json::Json;

namespace {
// The members BuildNode accepts. A new node member must be listed here too, or it is reported as
// unknown even when other code reads it.
const char* const kNodeKeys[] = {"name", "layer", "active", "position", "rotation",
                                 "scale", "components", "children", "template", "overrides"};

std::string Join(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "/" + name;
}
}  // namespace

// A name that is not a string is reported by ApplyObjectValues; the object keeps `fallback`.
std::string NodeName(const Json& node, const std::string& fallback) {
  // Callers ask for a name before BuildNode has checked the node, so a bare number or a list must
  // get the fallback here as well.
  if (!node.is_object()) return fallback;
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

SceneObject* FindByPath(SceneObject& root, const std::string& path) {
  // "." also means the root, so an override keyed "." changes the instance root itself.
  if (path.empty() || path == ".") return &root;
  return root.FindChild(path);
}

void TreeBuilder::Problem(const std::string& path, std::string component, std::string field,
                          std::string message) {
  report_.Error({file_, path, std::move(component), std::move(field), std::move(message)});
}

std::unique_ptr<SceneObject> TreeBuilder::Build(const Json& node, const std::string& defaultName) {
  // The root has the empty path, so problems are placed relative to it: a child "Gun" is reported
  // as "Gun", not "Ship/Gun".
  return BuildNode(node, "", defaultName);
}

std::unique_ptr<SceneObject> TreeBuilder::BuildNode(const Json& node, const std::string& path,
                                                    const std::string& defaultName) {
  if (!node.is_object()) {
    Problem(path, "", "", "an object must be a JSON object, found " + node.dump());
    return nullptr;
  }
  for (auto& [key, _] : node.items()) {
    bool known = false;
    for (const char* k : kNodeKeys) known |= key == k;
    // An unknown member does not stop the build; the rest of the node is still used.
    if (!known) Problem(path, "", key, "unknown object member");
  }
  // The default name is not passed on: an instance without a "name" keeps the one its clone came
  // with.
  if (node.contains("template")) return BuildInstance(node, path);
  std::string name = NodeName(node, defaultName);
  auto o = std::make_unique<SceneObject>(name);
  ApplyObjectValues(node, *o, path);
  if (node.contains("overrides")) Problem(path, "", "overrides", "only template instances have overrides");
  if (node.contains("components")) ApplyComponents(node["components"], *o, path, false);
  if (node.contains("children")) AddChildren(node["children"], *o, path);
  return o;
}

std::unique_ptr<SceneObject> TreeBuilder::BuildInstance(const Json& node, const std::string& path) {
  if (!node["template"].is_string()) {
    Problem(path, "", "template", "expected a resources path");
    return nullptr;
  }
  std::string templ = node["template"].get<std::string>();
  // Looks for the template among those still being loaded before asking for it. With loading_
  // holding A and B, a node that names A is refused with "A -> B -> A".
  for (auto& outer : loading_)
    if (outer == templ) {
      std::string chain;
      for (auto& l : loading_) chain += l + " -> ";
      Problem(path, "", "template", "templates nest in a cycle: " + chain + templ);
      return nullptr;
    }
  SceneObject* source = Resources::LoadTemplate(templ, report_);
  if (!source) {
    Problem(path, "", "template", "template '" + templ + "' could not be loaded");
    return nullptr;
  }
  std::unique_ptr<SceneObject> o = Cloner::Clone(*source);
  // Takes the template's own flag before the node's values are applied, so an "active" in the node
  // has the last word.
  o->SetActive(source->ActiveSelf());
  ApplyObjectValues(node, *o, path);
  if (node.contains("components")) ApplyComponents(node["components"], *o, path, true);
  // Overrides run before this node's children are added, so their paths cannot reach a child from
  // that list.
  if (node.contains("overrides")) ApplyOverrides(node["overrides"], *o, path);
  if (node.contains("children")) AddChildren(node["children"], *o, path);
  return o;
}

void TreeBuilder::ApplyObjectValues(const Json& node, SceneObject& o, const std::string& path) {
  LoadProblem where{file_, path, "", "", ""};
  // No list for pending references is passed, since a position, rotation or scale cannot hold one.
  json::ReadContext ctx{report_, where, nullptr};
  if (node.contains("name")) {
    if (node["name"].is_string()) o.SetName(node["name"].get<std::string>());
    else Problem(path, "", "name", "expected a string");
  }
  if (node.contains("layer")) {
    const Json& l = node["layer"];
    // An integer is used as the index and a string is looked up by name. Anything else, such as
    // 2.5 or null, becomes -1, so the one range check below rejects it.
    int layer = l.is_number_integer() ? l.get<int>()
                : l.is_string()       ? Layers::NameToLayer(l.get<std::string>())
                                      : -1;
    if (layer < 0 || layer >= Layers::kCount) Problem(path, "", "layer", "unknown layer " + l.dump());
    else o.SetLayer(layer);
  }
  if (node.contains("active")) {
    if (node["active"].is_boolean()) o.SetActive(node["active"].get<bool>());
    else Problem(path, "", "active", "expected true or false");
  }
  Transform& t = o.GetTransform();
  if (node.contains("position")) {
    // Reading starts from the current value and the setter runs only on success, so a bad position
    // leaves the object where it was. Rotation and scale work the same way.
    Vec3 p = t.LocalPosition();
    ctx.where.field = "position";
    if (json::ReadValue(node["position"], *FieldTypeOf<Vec3>(), &p, ctx)) t.SetLocalPosition(p);
  }
  if (node.contains("rotation")) {
    Quat q = t.LocalRotation();
    ctx.where.field = "rotation";
    if (json::ReadValue(node["rotation"], *FieldTypeOf<Quat>(), &q, ctx)) t.SetLocalRotation(q);
  }
  if (node.contains("scale")) {
    const Json& s = node["scale"];
    if (s.is_number()) {
      float f = s.get<float>();
      t.SetLocalScale({f, f, f});
    } else {
      Vec3 v = t.LocalScale();
      ctx.where.field = "scale";
      if (json::ReadValue(s, *FieldTypeOf<Vec3>(), &v, ctx)) t.SetLocalScale(v);
    }
  }
}

void TreeBuilder::ApplyComponents(const Json& list, SceneObject& o, const std::string& path,
                                  bool mergeWithExisting) {
  if (!list.is_array()) {
    Problem(path, "", "components", "expected a list of components");
    return;
  }
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      Problem(path, "", "components", "a component needs a \"type\": " + entry.dump());
      continue;
    }
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = Types::Find(typeName);
    // A type may be registered and still have no createComponent; it cannot be attached, so it is
    // refused like an unknown name.
    if (!type || !type->createComponent) {
      Problem(path, typeName, "", "unknown component type");
      continue;
    }
    Component* target = nullptr;
    // When merging, an entry goes to the first component of exactly its type. If a clone has one
    // Gun, two plain Gun entries both write to it, the later one winning, while "add": true
    // attaches another.
    if (mergeWithExisting && !entry.value("add", false))
      for (auto& c : o.Components())
        if (Types::Of(*c) == type) {
          target = c.get();
          break;
        }
    if (!target) target = o.Attach(type->createComponent());
    if (entry.contains("enabled")) {
      if (entry["enabled"].is_boolean()) target->SetEnabled(entry["enabled"].get<bool>());
      else Problem(path, typeName, "enabled", "expected true or false");
    }
    // Passing refs_ lets the reader queue references, whose targets may not be built yet.
    json::ReadContext ctx{report_, {file_, path, typeName, "", ""}, &refs_};
    // Field offsets count from the start of the registered type, so the Component pointer must go
    // through fromComponent first. The listed members are handled above and are not fields.
    json::ReadFields(entry, *type, type->fromComponent(target), ctx, {"type", "enabled", "add"});
  }
}

void TreeBuilder::ApplyOverrides(const Json& overrides, SceneObject& instance,
                                 const std::string& path) {
  if (!overrides.is_object()) {
    Problem(path, "", "overrides", "expected an object of child paths");
    return;
  }
  for (auto& [childPath, values] : overrides.items()) {
    SceneObject* target = FindByPath(instance, childPath);
    // The full path is only for reports: "Turret" inside an instance at "Tank" becomes
    // "Tank/Turret". The lookup itself starts at the instance.
    std::string full = Join(path, childPath);
    if (!target) {
      Problem(full, "", "", "the template has no object at this path");
      continue;
    }
    if (!values.is_object()) {
      Problem(full, "", "", "an override must be an object");
      continue;
    }
    ApplyObjectValues(values, *target, full);
    // The target already has the template's components, so entries merge into them instead of
    // attaching duplicates.
    if (values.contains("components")) ApplyComponents(values["components"], *target, full, true);
    if (values.contains("children")) AddChildren(values["children"], *target, full);
  }
}

void TreeBuilder::AddChildren(const Json& list, SceneObject& o, const std::string& path) {
  if (!list.is_array()) {
    Problem(path, "", "children", "expected a list of objects");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    std::string name = NodeName(list[i], "Object");
    // The child's whole subtree is built before it is adopted. A child that fails gives null and
    // is left out, and its siblings still load.
    if (auto child = BuildNode(list[i], Join(path, name), name))
      Engine::Current().Adopt(std::move(child), &o);
  }
}

void TreeBuilder::ResolveReferences(const std::function<SceneObject*(const std::string&)>& find) {
  for (json::PendingRef& r : refs_) {
    SceneObject* target = find(r.path);
    LoadProblem p = r.where;
    if (!target) {
      p.message = "dangling reference: no object at '" + r.path + "'";
      report_.Error(std::move(p));
      continue;
    }
    // The object exists here, so a refusal means it lacks the component type the field wants. The
    // field's owner must still be alive, as setRef writes into it.
    if (!r.type->setRef(r.field, target)) {
      p.message = "'" + r.path + "' has no component of the referenced type";
      report_.Error(std::move(p));
    }
  }
  // Emptied so that a later call handles only references met since this one.
  refs_.clear();
}

}  // namespace tl
