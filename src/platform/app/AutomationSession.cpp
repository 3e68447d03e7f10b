/*
 * Turns what a command names into the engine objects its handler works on. Each lookup either
 * succeeds or throws CommandError, so handlers need no null checks and the sender gets the message
 * as an error answer. ComponentOf starts from Object, so it accepts a number or a path as well.
 */
#include "platform/app/AutomationSession.h"

#include <limits>

#include "platform/app/ObjectPath.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/JoystickFinger.h"

namespace tl::automation {

Session::Session(Engine& e, ScriptedInput* in) : engine(e), input(in) {}
// Defined here because the header only forward-declares JoystickFinger, and unique_ptr needs the
// complete type to delete it.
Session::~Session() = default;

SceneObject& Session::Object(const Json& cmd) {
  // When a command has both "object" and "path", the number wins and the path is not read.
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

std::pair<Component*, const TypeInfo*> Session::ComponentOf(const Json& cmd) {
  SceneObject& o = Object(cmd);
  std::string typeName = NeedString(cmd, "component");
  const TypeInfo* type = nullptr;
  // FindComponent sets the type only on a match, so past the check below both halves of the pair
  // are valid.
  Component* c = ObjectPath::FindComponent(o, typeName, &type);
  if (!c) throw CommandError{"'" + o.Name() + "' has no component " + typeName};
  return {c, type};
}

ScriptedInput& Session::Input() {
  if (!input) throw CommandError{"this run has no scripted input"};
  return *input;
}

Camera& Session::MainCamera() {
  Camera* camera = Camera::Main();
  if (!camera) throw CommandError{"there is no main camera"};
  return *camera;
}

}  // namespace tl::automation
