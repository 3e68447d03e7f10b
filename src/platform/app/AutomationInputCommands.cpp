// Playing through the scripted input: taps, drags, keys, the stick, a finger on the on-screen
// joystick, and clicking a button by its path.
#include <optional>

#include "platform/app/AutomationCommands.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/JoystickFinger.h"

namespace tl::automation {
namespace {

// A scripted drag queues one input event per frame: a minute of frames is plenty.
constexpr long kMaxMoveFrames = 3600;

Json TapCmd(Session& s, const Json& cmd) {
  s.Input().Tap(Point(cmd));
  return Json::object();
}

// Press, move and release are separate commands, so a drag can be held across several of them,
// with steps or snapshots in between.
Json PressCmd(Session& s, const Json& cmd) {
  s.Input().Press(Point(cmd));
  return Json::object();
}

// Without "frames" the move takes one frame. The range of 1 to 3600 also makes the cast from long
// to int lossless.
Json MoveCmd(Session& s, const Json& cmd) {
  s.Input().MoveTo(Point(cmd), static_cast<int>(Count(cmd, "frames", 1, 1, kMaxMoveFrames)));
  return Json::object();
}

Json ReleaseCmd(Session& s, const Json&) {
  s.Input().Release();
  return Json::object();
}

// One command sends one change: a full key stroke takes a first command, where "down" may be left
// out as it defaults to true, and a second with "down" false.
Json KeyCmd(Session& s, const Json& cmd) {
  std::string name = NeedString(cmd, "key");
  std::optional<Key> key = KeyFromName(name);
  if (!key) throw CommandError{"unknown key " + name};
  if (cmd.value("down", true))
    s.Input().KeyDown(*key);
  else
    s.Input().KeyUp(*key);
  return Json::object();
}

// The stick's value travels in the same "x" and "y" fields as a screen point, and both are
// required.
Json StickCmd(Session& s, const Json& cmd) {
  s.Input().SetStick(Point(cmd));
  return Json::object();
}

// The finger is made on first use and kept in the session, so later commands move or release the
// same one.
Json JoystickCmd(Session& s, const Json& cmd) {
  if (!s.finger) s.finger = std::make_unique<JoystickFinger>(s.Input());
  if (!s.finger->Hold(Point(cmd))) throw CommandError{"there is no enabled joystick with a rect"};
  return Json::object();
}

// Releasing before any joystick command is no error; it gives the same empty answer.
Json JoystickReleaseCmd(Session& s, const Json&) {
  if (s.finger) s.finger->Release();
  return Json::object();
}

// Calls the button directly instead of sending a tap through the scripted input, so visibility and
// interactability are checked here first.
Json ClickCmd(Session& s, const Json& cmd) {
  SceneObject& o = s.Object(cmd);
  auto* button = o.GetComponent<Button>();
  if (!button) throw CommandError{"'" + o.Name() + "' has no button"};
  if (!o.ActiveInHierarchy() || !button->IsInteractable())
    throw CommandError{"the button '" + o.Name() + "' is hidden or not interactable"};
  button->Click();
  return Json::object();
}

}  // namespace

// Handlers are plain function pointers, so what must last between commands, such as the joystick
// finger, lives in the Session.
void AddInputCommands(Handlers& handlers) {
  handlers.insert({{"tap", &TapCmd},
                   {"press", &PressCmd},
                   {"move", &MoveCmd},
                   {"release", &ReleaseCmd},
                   {"key", &KeyCmd},
                   {"stick", &StickCmd},
                   {"joystick", &JoystickCmd},
                   {"joystick_release", &JoystickReleaseCmd},
                   {"click", &ClickCmd}});
}

}  // namespace tl::automation
