#include "platform/app/AutomationServer.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <limits>
#include <map>
#include <optional>
#include <ostream>

#include "platform/app/HeadlessPump.h"
#include "platform/app/ObjectIds.h"
#include "platform/app/ObjectPath.h"
#include "platform/app/QuitSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/JsonFields.h"
#include "platform/data/SnapshotSections.h"
#include "platform/data/Types.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/JoystickFinger.h"

namespace tl {

using json::Json;

namespace {

struct CommandError {
  std::string message;
};

const Json& Need(const Json& cmd, const char* key) {
  if (!cmd.contains(key)) throw CommandError{std::string("missing \"") + key + "\""};
  return cmd[key];
}
std::string NeedString(const Json& cmd, const char* key) {
  const Json& v = Need(cmd, key);
  if (!v.is_string()) throw CommandError{std::string("\"") + key + "\" must be a string"};
  return v.get<std::string>();
}
float NeedNumber(const Json& cmd, const char* key) {
  float f = 0;
  if (!json::ReadFloat(Need(cmd, key), f))
    throw CommandError{std::string("\"") + key + "\" must be a number"};
  return f;
}
// An optional count from `min` to `max`.
long Count(const Json& cmd, const char* key, long fallback, long min, long max) {
  if (!cmd.contains(key)) return fallback;
  const Json& v = cmd[key];
  std::string name = std::string("\"") + key + "\"";
  if (!v.is_number_integer()) throw CommandError{"bad value: " + name + " must be an integer"};
  bool tooLarge = v.is_number_unsigned()
                      ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                      : v.get<std::int64_t>() > max;
  if (tooLarge) throw CommandError{name + " must be at most " + std::to_string(max)};
  long n = v.get<long>();
  if (n < min)
    throw CommandError{name + (min == 0 ? " must not be negative"
                                        : " must be at least " + std::to_string(min))};
  return n;
}

// Error answers may quote the line they refuse, broken UTF-8 and all.
std::string Dump(const Json& answer) {
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A scripted drag queues one input event per frame: a minute of frames is plenty.
constexpr long kMaxMoveFrames = 3600;
// A listing answers in one line: deep and wide trees are cut short, and say so.
constexpr long kMaxListDepth = 32;
constexpr size_t kMaxListed = 5000;

}  // namespace

struct AutomationServer::Impl {
  using Handler = Json (Impl::*)(const Json&);
  Engine& engine;
  ScriptedInput* input;
  std::function<bool(const std::string&)> screenshot;
  long framesRun = 0;
  bool quit = false;

  Impl(Engine& e, ScriptedInput* in) : engine(e), input(in) {}

  ObjectIds ids;

  // By "object" (a number from `list` or `get`) or by "path".
  SceneObject& Object(const Json& cmd) {
    if (cmd.contains("object")) {
      long id = Count(cmd, "object", 0, 1, std::numeric_limits<long>::max());
      SceneObject* o = ids.Find(id);
      if (!o) throw CommandError{"no living object has the number " + std::to_string(id)};
      return *o;
    }
    std::string path = NeedString(cmd, "path");
    SceneObject* o = ObjectPath::Find(engine, path);
    if (!o) throw CommandError{"no object at '" + path + "'"};
    return *o;
  }

  std::pair<Component*, const TypeInfo*> ComponentOf(const Json& cmd) {
    SceneObject& o = Object(cmd);
    std::string typeName = NeedString(cmd, "component");
    const TypeInfo* type = nullptr;
    Component* c = ObjectPath::FindComponent(o, typeName, &type);
    if (!c) throw CommandError{"'" + o.Name() + "' has no component " + typeName};
    return {c, type};
  }

  void Step(long frames) {
    framesRun += HeadlessPump::Run(engine, frames);
  }

  Json StepCmd(const Json& cmd) {
    Step(Count(cmd, "frames", 1, 0, std::numeric_limits<long>::max()));
    return {{"frame", engine.Clock().frameCount}};
  }

  Json SnapshotCmd(const Json&) {
    const TimeState& t = engine.Clock();
    Json s = {{"frame", t.frameCount},
              {"time", t.elapsed},
              {"realTime", t.realElapsed},
              {"timeScale", t.scale},
              {"scene", engine.ActiveScene().Name()},
              {"appPaused", engine.AppPaused()}};
    for (auto& section : SnapshotSections::Collect()) {
      Json value;
      std::string error;
      if (json::ParseText(section.json, value, error)) s[section.name] = value;
      else s[section.name] = {{"error", error}};
    }
    return {{"snapshot", s}};
  }

  Json GetCmd(const Json& cmd) {
    if (!cmd.contains("component")) {
      SceneObject& o = Object(cmd);
      Json components = Json::array();
      for (auto& c : o.Components())
        if (const TypeInfo* t = Types::Of(*c)) components.push_back(t->name);
      Json children = Json::array();
      for (auto& child : o.Children()) children.push_back(child->Name());
      Vec3 p = o.GetTransform().Position();
      return {{"name", o.Name()},         {"object", ids.IdOf(o)},
              {"path", ObjectPath::Of(o)}, {"activeSelf", o.ActiveSelf()},
              {"active", o.ActiveInHierarchy()}, {"layer", o.Layer()},
              {"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}},
              {"components", components}, {"children", children}};
    }
    auto [c, type] = ComponentOf(cmd);
    Json fields = json::WriteFields(*type, type->fromComponent(c), false);
    fields["enabled"] = c->Enabled();
    return {{"fields", fields}};
  }

  Json SetCmd(const Json& cmd) {
    auto [c, type] = ComponentOf(cmd);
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
    return Json::object();
  }

  Json InvokeCmd(const Json& cmd) {
    auto [c, type] = ComponentOf(cmd);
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
  Json ListCmd(const Json& cmd) {
    long depth = Count(cmd, "depth", 1, 1, kMaxListDepth);
    Json objects = Json::array();
    auto add = [&](auto& self, SceneObject& o, long level) -> void {
      if (objects.size() >= kMaxListed) return;
      Json components = Json::array();
      for (auto& c : o.Components())
        if (const TypeInfo* t = Types::Of(*c)) components.push_back(t->name);
      objects.push_back({{"object", ids.IdOf(o)}, {"name", o.Name()}, {"path", ObjectPath::Of(o)},
                         {"active", o.ActiveInHierarchy()}, {"components", components},
                         {"children", o.Children().size()}});
      if (level < depth)
        for (auto& child : o.Children())
          if (!child->IsDestroyPending()) self(self, *child, level + 1);
    };
    if (cmd.contains("path") || cmd.contains("object")) {
      for (auto& child : Object(cmd).Children())
        if (!child->IsDestroyPending()) add(add, *child, 1);
    } else {
      for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (auto& root : scene->Roots())
          if (!root->IsDestroyPending()) add(add, *root, 1);
    }
    return {{"objects", objects}, {"truncated", objects.size() >= kMaxListed}};
  }

  Camera& MainCamera() {
    Camera* camera = Camera::Main();
    if (!camera) throw CommandError{"there is no main camera"};
    return *camera;
  }

  // Screen pixels (origin bottom left, as `tap` takes them) of a world point.
  Json WorldToScreenCmd(const Json& cmd) {
    Camera& camera = MainCamera();
    Vec3 s = camera.WorldToScreenPoint({NeedNumber(cmd, "x"), NeedNumber(cmd, "y"),
                                        NeedNumber(cmd, "z")});
    Rect r = camera.PixelRect();
    bool onScreen = s.z > 0 && s.x >= r.x && s.x <= r.x + r.width && s.y >= r.y &&
                    s.y <= r.y + r.height;
    return {{"x", s.x}, {"y", s.y}, {"depth", s.z}, {"onScreen", onScreen}};
  }

  // The world under a screen point: where its ray crosses the level plane (y = "height",
  // default 0) and the first collider it hits.
  Json ScreenToWorldCmd(const Json& cmd) {
    Ray ray = MainCamera().ScreenPointToRay(Point(cmd));
    float height = cmd.contains("height") ? NeedNumber(cmd, "height") : 0.0f;
    Json answer = {{"ground", nullptr}, {"hit", nullptr}};
    if (std::abs(ray.direction.y) > 1e-6f) {
      float t = (height - ray.origin.y) / ray.direction.y;
      if (t >= 0) answer["ground"] = Vec3Json(ray.GetPoint(t));
    }
    if (std::optional<RayHit> hit = Physics::Raycast(ray.origin, ray.direction)) {
      SceneObject& o = hit->collider->GetObject();
      answer["hit"] = {{"point", Vec3Json(hit->point)},
                       {"object", ids.IdOf(o)},
                       {"path", ObjectPath::Of(o)}};
    }
    return answer;
  }

  static Json Vec3Json(Vec3 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

  Json PrefsGetCmd(const Json& cmd) {
    std::string key = NeedString(cmd, "key");
    if (!Prefs::HasKey(key)) return {{"key", key}, {"value", nullptr}};
    std::string s = Prefs::GetString(key, "\x01");
    if (s != "\x01") return {{"key", key}, {"value", s}};
    return {{"key", key}, {"value", Prefs::GetInt(key)}};
  }

  Json PrefsSetCmd(const Json& cmd) {
    std::string key = NeedString(cmd, "key");
    const Json& v = Need(cmd, "value");
    int number = 0;
    if (json::ReadInt(v, number)) Prefs::SetInt(key, number);
    else if (v.is_number_integer())
      throw CommandError{"\"value\" is outside the range of a stored integer"};
    else if (v.is_string()) Prefs::SetString(key, v.get<std::string>());
    else if (v.is_null()) Prefs::DeleteKey(key);
    else throw CommandError{"\"value\" must be an integer, a string or null"};
    return Json::object();
  }

  Json PauseCmd(const Json&) {
    engine.SetAppPaused(true);
    return Json::object();
  }
  Json ResumeCmd(const Json&) {
    engine.SetAppPaused(false);
    return Json::object();
  }
  Json QuitCmd(const Json&) {
    engine.Quit();
    quit = true;
    return Json::object();
  }

  ScriptedInput& Input() {
    if (!input) throw CommandError{"this run has no scripted input"};
    return *input;
  }
  Vec2 Point(const Json& cmd) { return {NeedNumber(cmd, "x"), NeedNumber(cmd, "y")}; }

  Json TapCmd(const Json& cmd) {
    Input().Tap(Point(cmd));
    return Json::object();
  }
  Json PressCmd(const Json& cmd) {
    Input().Press(Point(cmd));
    return Json::object();
  }
  Json MoveCmd(const Json& cmd) {
    Input().MoveTo(Point(cmd), static_cast<int>(Count(cmd, "frames", 1, 1, kMaxMoveFrames)));
    return Json::object();
  }
  Json ReleaseCmd(const Json&) {
    Input().Release();
    return Json::object();
  }
  Json KeyCmd(const Json& cmd) {
    std::string name = NeedString(cmd, "key");
    std::optional<Key> key = KeyFromName(name);
    if (!key) throw CommandError{"unknown key " + name};
    if (cmd.value("down", true)) Input().KeyDown(*key);
    else Input().KeyUp(*key);
    return Json::object();
  }
  Json StickCmd(const Json& cmd) {
    Input().SetStick(Point(cmd));
    return Json::object();
  }

  std::unique_ptr<JoystickFinger> finger;

  Json JoystickCmd(const Json& cmd) {
    if (!finger) finger = std::make_unique<JoystickFinger>(Input());
    if (!finger->Hold(Point(cmd))) throw CommandError{"there is no enabled joystick with a rect"};
    return Json::object();
  }

  Json JoystickReleaseCmd(const Json&) {
    if (finger) finger->Release();
    return Json::object();
  }

  Json ClickCmd(const Json& cmd) {
    SceneObject& o = Object(cmd);
    auto* button = o.GetComponent<Button>();
    if (!button) throw CommandError{"'" + o.Name() + "' has no button"};
    if (!o.ActiveInHierarchy() || !button->IsInteractable())
      throw CommandError{"the button '" + o.Name() + "' is hidden or not interactable"};
    button->Click();
    return Json::object();
  }

  Json ScreenshotCmd(const Json& cmd) {
    std::string path = NeedString(cmd, "path");
    if (!screenshot) throw CommandError{"this run draws nothing: no screenshots"};
    if (!screenshot(path)) throw CommandError{"the screenshot could not be written to " + path};
    return {{"path", path}};
  }

  const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"step", &Impl::StepCmd},         {"snapshot", &Impl::SnapshotCmd},
        {"get", &Impl::GetCmd},           {"set", &Impl::SetCmd},
        {"invoke", &Impl::InvokeCmd},     {"prefs_get", &Impl::PrefsGetCmd},
        {"prefs_set", &Impl::PrefsSetCmd}, {"pause", &Impl::PauseCmd},
        {"resume", &Impl::ResumeCmd},     {"quit", &Impl::QuitCmd},
        {"tap", &Impl::TapCmd},           {"press", &Impl::PressCmd},
        {"move", &Impl::MoveCmd},         {"release", &Impl::ReleaseCmd},
        {"key", &Impl::KeyCmd},           {"stick", &Impl::StickCmd},
        {"joystick", &Impl::JoystickCmd}, {"joystick_release", &Impl::JoystickReleaseCmd},
        {"click", &Impl::ClickCmd},       {"list", &Impl::ListCmd},
        {"world_to_screen", &Impl::WorldToScreenCmd},
        {"screen_to_world", &Impl::ScreenToWorldCmd},
        {"screenshot", &Impl::ScreenshotCmd}};
    return handlers;
  }

  std::string Handle(const std::string& line) {
    Json cmd;
    std::string error;
    Json answer = {{"ok", false}};
    if (!json::ParseText(line, cmd, error)) {
      answer["error"] = "not JSON: " + error;
      return Dump(answer);
    }
    if (cmd.is_object() && cmd.contains("id")) answer["id"] = cmd["id"];
    try {
      if (!cmd.is_object()) throw CommandError{"a command is a JSON object"};
      std::string name = NeedString(cmd, "cmd");
      auto it = Handlers().find(name);
      if (it == Handlers().end()) throw CommandError{"unknown command " + name};
      Json result = (this->*it->second)(cmd);
      answer["ok"] = true;
      for (auto& [k, v] : result.items()) answer[k] = v;
    } catch (const CommandError& e) {
      answer["error"] = e.message;
    } catch (const Json::exception& e) {
      answer["error"] = std::string("bad value: ") + e.what();
    }
    return Dump(answer);
  }
};

AutomationServer::AutomationServer(Engine& engine, ScriptedInput* input)
    : impl_(std::make_unique<Impl>(engine, input)) {}
AutomationServer::~AutomationServer() = default;

std::string AutomationServer::Handle(const std::string& line) { return impl_->Handle(line); }

void AutomationServer::SetScreenshotTaker(std::function<bool(const std::string&)> take) {
  impl_->screenshot = std::move(take);
}

long AutomationServer::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  while (!impl_->quit && !impl_->engine.QuitRequested() && std::getline(in, line)) {
    if (QuitSignal::Forward(impl_->engine)) break;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << Handle(line) << '\n' << std::flush;
  }
  return impl_->framesRun;
}

}  // namespace tl
