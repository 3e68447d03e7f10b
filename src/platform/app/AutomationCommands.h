#pragma once
// Private to the automation server: the commands it answers, by family. Each family adds its
// handlers to the server's table under their command names (docs/automation.md).
#include <map>
#include <string>

#include "platform/app/AutomationSession.h"

namespace tl::automation {

// One command: the fields of its answer, or a CommandError.
using Handler = Json (*)(Session&, const Json&);
using Handlers = std::map<std::string, Handler>;

// step, snapshot, pause, resume, quit
void AddClockCommands(Handlers& handlers);
// get, set, invoke, list
void AddObjectCommands(Handlers& handlers);
// tap, press, move, release, key, stick, joystick, joystick_release, click
void AddInputCommands(Handlers& handlers);
// world_to_screen, screen_to_world, screenshot
void AddCameraCommands(Handlers& handlers);
// prefs_get, prefs_set
void AddPrefsCommands(Handlers& handlers);

}  // namespace tl::automation
