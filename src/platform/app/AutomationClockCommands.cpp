// Running the game: frames, the snapshot of its state, the app's pause, quitting.
#include <limits>

#include "platform/app/AutomationCommands.h"
#include "platform/app/HeadlessPump.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/SnapshotSections.h"

namespace tl::automation {
namespace {

// Runs the frames before answering, so the frame number returned is the one after the step. The
// minimum of 0 keeps out -1, which as a frame limit means running until quit.
Json StepCmd(Session& s, const Json& cmd) {
  s.framesRun +=
      HeadlessPump::Run(s.engine, Count(cmd, "frames", 1, 0, std::numeric_limits<long>::max()));
  return {{"frame", s.engine.Clock().frameCount}};
}

Json SnapshotCmd(Session& s, const Json&) {
  const TimeState& t = s.engine.Clock();
  Json snapshot = {{"frame", t.frameCount},
                   {"time", t.elapsed},
                   {"realTime", t.realElapsed},
                   {"timeScale", t.scale},
                   {"scene", s.engine.ActiveScene().Name()},
                   {"appPaused", s.engine.AppPaused()}};
  // Sections land beside the fixed keys above, so one named "time" would replace the clock's
  // value.
  for (auto& section : SnapshotSections::Collect()) {
    Json value;
    std::string error;
    // A section whose text does not parse is answered as an object holding the error, so the other
    // sections still get through.
    if (json::ParseText(section.json, value, error))
      snapshot[section.name] = value;
    else
      snapshot[section.name] = {{"error", error}};
  }
  return {{"snapshot", snapshot}};
}

Json PauseCmd(Session& s, const Json&) {
  s.engine.SetAppPaused(true);
  return Json::object();
}

Json ResumeCmd(Session& s, const Json&) {
  s.engine.SetAppPaused(false);
  return Json::object();
}

// Sets the session's own quit flag as well as telling the engine.
Json QuitCmd(Session& s, const Json&) {
  s.engine.Quit();
  s.quit = true;
  return Json::object();
}

}  // namespace

// Inserting into a map keeps an entry that already exists, so a command name must be unique across
// all the families.
void AddClockCommands(Handlers& handlers) {
  handlers.insert({{"step", &StepCmd},
                   {"snapshot", &SnapshotCmd},
                   {"pause", &PauseCmd},
                   {"resume", &ResumeCmd},
                   {"quit", &QuitCmd}});
}

}  // namespace tl::automation
