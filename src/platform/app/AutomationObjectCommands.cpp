// Looking into the scene: objects and their components' fields, setting a field, calling a
// method that data may call, and listing the objects under a path.
#include "platform/app/AutomationCommands.h"
#include "platform/app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/ui/UILayout.h"

namespace tl::automation {
namespace {

// A listing answers in one line: deep and wide trees are cut short, and say so.
constexpr long kMaxListDepth = 32;
constexpr size_t kMaxListed = 5000;

Json ComponentNames(SceneObject& o) {
  Json components = Json::array();
  for (auto& c : o.Components())
    if (const TypeInfo* t = Types::Of(*c)) components.push_back(t->name);
  return components;
}

Json GetCmd(Session& s, const Json& cmd) {
  if (!cmd.contains("component")) {
    SceneObject& o = s.Object(cmd);
    Json children = Json::array();
    for (auto& child : o.Children()) children.push_back(child->Name());
    Vec3 p = o.GetTransform().Position();
    return {{"name", o.Name()},
            {"object", s.ids.IdOf(o)},
            {"path", ObjectPath::Of(o)},
            {"activeSelf", o.ActiveSelf()},
            {"active", o.ActiveInHierarchy()},
            {"layer", o.Layer()},
            {"position", Vec3Json(p)},
            {"components", ComponentNames(o)},
            {"children", children}};
  }
  auto [c, type] = s.ComponentOf(cmd);
  Json fields = json::WriteFields(*type, type->fromComponent(c), false);
  fields["enabled"] = c->Enabled();
  return {{"fields", fields}};
}

Json SetCmd(Session& s, const Json& cmd) {
  auto [c, type] = s.ComponentOf(cmd);
  std::string field = NeedString(cmd, "field");
  const FieldInfo* f = type->FindField(field);
  if (!f) throw CommandError{type->name + " has no field " + field};
  // Read into a copy, so that a value refused halfway (a vector with a bad member, a list with
  // a bad element, a missing asset) leaves the field as it was.
  void* target = f->In(type->fromComponent(c));
  std::shared_ptr<void> staged = f->type->clone(target);
  LoadReport report;
  json::ReadContext ctx{report, {"automation", "", type->name, field, ""}, nullptr};
  json::ReadValue(Need(cmd, "value"), *f->type, staged.get(), ctx);
  if (!report.Ok()) throw CommandError{report.Problems().front().message};
  f->type->copy(target, staged.get());
  // Written past the setters: the interface lays out again in case it was a rect or a canvas.
  UILayout::Invalidate();
  return Json::object();
}

Json InvokeCmd(Session& s, const Json& cmd) {
  auto [c, type] = s.ComponentOf(cmd);
  std::string name = NeedString(cmd, "method");
  const MethodInfo* m = type->FindMethod(name);
  if (!m) throw CommandError{type->name + " has no method " + name + " that data may call"};
  MethodArguments args;
  auto text = [](const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  if (cmd.contains("args")) {
    if (!cmd["args"].is_array()) throw CommandError{"\"args\" must be a list"};
    for (const Json& v : cmd["args"]) args.push_back(text(v));
  } else if (cmd.contains("arg")) {
    args.push_back(text(cmd["arg"]));
  }
  if (args.size() != m->arity) {
    if (m->arity == 1 && args.empty()) throw CommandError{name + " needs an \"arg\""};
    throw CommandError{name + " takes " + std::to_string(m->arity) + " arguments (as \"args\"), " +
                       std::to_string(args.size()) + " given"};
  }
  if (!m->invoke(type->fromComponent(c), args))
    throw CommandError{"the arguments do not read as the parameters of " + name};
  return Json::object();
}

// Each object under a path (every root without one), `depth` levels down, in scene order.
Json ListCmd(Session& s, const Json& cmd) {
  long depth = Count(cmd, "depth", 1, 1, kMaxListDepth);
  Json objects = Json::array();
  auto add = [&](auto& self, SceneObject& o, long level) -> void {
    if (objects.size() >= kMaxListed) return;
    objects.push_back({{"object", s.ids.IdOf(o)},
                       {"name", o.Name()},
                       {"path", ObjectPath::Of(o)},
                       {"active", o.ActiveInHierarchy()},
                       {"components", ComponentNames(o)},
                       {"children", o.Children().size()}});
    if (level < depth)
      for (auto& child : o.Children())
        if (!child->IsDestroyPending()) self(self, *child, level + 1);
  };
  if (cmd.contains("path") || cmd.contains("object")) {
    for (auto& child : s.Object(cmd).Children())
      if (!child->IsDestroyPending()) add(add, *child, 1);
  } else {
    for (Scene* scene : {&s.engine.ActiveScene(), &s.engine.PersistentScene()})
      for (auto& root : scene->Roots())
        if (!root->IsDestroyPending()) add(add, *root, 1);
  }
  return {{"objects", objects}, {"truncated", objects.size() >= kMaxListed}};
}

}  // namespace

void AddObjectCommands(Handlers& handlers) {
  handlers.insert({{"get", &GetCmd}, {"set", &SetCmd}, {"invoke", &InvokeCmd}, {"list", &ListCmd}});
}

}  // namespace tl::automation
