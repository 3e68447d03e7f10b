#pragma once
// Private to the automation server: what its commands share over one run (the engine, the
// scripted input, the object numbers handed out) and how they find what a command names.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/app/AutomationArgs.h"
#include "platform/app/ObjectIds.h"

namespace tl {

class Camera;
class Component;
class Engine;
class JoystickFinger;
class SceneObject;
class ScriptedInput;
struct TypeInfo;

namespace automation {

struct Session {
  Session(Engine& e, ScriptedInput* in);
  ~Session();

  // By "object" (a number from `list` or `get`) or by "path".
  SceneObject& Object(const Json& cmd);
  // The object's component named by "component", with its type.
  std::pair<Component*, const TypeInfo*> ComponentOf(const Json& cmd);
  ScriptedInput& Input();
  Camera& MainCamera();

  Engine& engine;
  ScriptedInput* input;
  std::function<bool(const std::string&)> screenshot;
  ObjectIds ids;
  std::unique_ptr<JoystickFinger> finger;  // made on the first `joystick`
  long framesRun = 0;
  bool quit = false;
};

}  // namespace automation
}  // namespace tl
