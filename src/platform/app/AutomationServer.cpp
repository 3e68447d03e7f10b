/*
 * Answers automation commands, with one Session shared by all of them. Serve reads lines and
 * passes each one that isn't blank to Handle, which parses it, finds the handler by name and runs
 * it on the session. A handler refuses a command by throwing, and Handle turns that into an
 * "error" answer. Handlers also steer the loop through the session, whose quit flag Serve tests
 * before it reads again.
 */
#include "platform/app/AutomationServer.h"

#include <istream>
#include <ostream>

#include "platform/app/AutomationCommands.h"
#include "platform/app/QuitSignal.h"
#include "platform/core/Engine.h"

namespace tl {

using automation::CommandError;
using automation::Json;

namespace {

// Error answers may quote the line they refuse, broken UTF-8 and all.
std::string Dump(const Json& answer) {
  // The indent of -1 keeps the answer on a single line, which the line-based protocol depends on.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The table is built on the first call and then shared, so looking up a command costs no
// rebuilding.
const automation::Handlers& AllHandlers() {
  static const automation::Handlers handlers = [] {
    automation::Handlers h;
    automation::AddClockCommands(h);
    automation::AddObjectCommands(h);
    automation::AddInputCommands(h);
    automation::AddCameraCommands(h);
    automation::AddPrefsCommands(h);
    return h;
  }();
  return handlers;
}

}  // namespace

struct AutomationServer::Impl {
  explicit Impl(Engine& engine, ScriptedInput* input) : session(engine, input) {}
  automation::Session session;
};

AutomationServer::AutomationServer(Engine& engine, ScriptedInput* input)
    : impl_(std::make_unique<Impl>(engine, input)) {}
AutomationServer::~AutomationServer() = default;

std::string AutomationServer::Handle(const std::string& line) {
  Json cmd;
  std::string error;
  Json answer = {{"ok", false}};
  if (!json::ParseText(line, cmd, error)) {
    answer["error"] = "not JSON: " + error;
    return Dump(answer);
  }
  // The id is copied before anything below can throw, so a refused command still carries it; a
  // line that fails to parse has none to give back.
  if (cmd.is_object() && cmd.contains("id")) answer["id"] = cmd["id"];
  try {
    if (!cmd.is_object()) throw CommandError{"a command is a JSON object"};
    std::string name = automation::NeedString(cmd, "cmd");
    auto it = AllHandlers().find(name);
    if (it == AllHandlers().end()) throw CommandError{"unknown command " + name};
    Json result = it->second(impl_->session, cmd);
    // Set only once the handler has returned, so a throw leaves "ok" false. The result's members
    // are then merged into the top level of the answer, where one of the same name would replace
    // "ok" or "id".
    answer["ok"] = true;
    for (auto& [k, v] : result.items()) answer[k] = v;
  } catch (const CommandError& e) {
    answer["error"] = e.message;
  } catch (const Json::exception& e) {
    answer["error"] = std::string("bad value: ") + e.what();
  }
  return Dump(answer);
}

void AutomationServer::SetScreenshotTaker(std::function<bool(const std::string&)> take) {
  impl_->session.screenshot = std::move(take);
}

long AutomationServer::Serve(std::istream& in, std::ostream& out) {
  automation::Session& s = impl_->session;
  std::string line;
  // The quit tests come before getline, so that after a quit command the loop ends instead of
  // waiting for another line.
  while (!s.quit && !s.engine.QuitRequested() && std::getline(in, line)) {
    // A signal may arrive while getline waits; the line just read is then dropped without an
    // answer.
    if (QuitSignal::Forward(s.engine)) break;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Flushed each time, because a script may wait for this answer before it sends its next
    // command.
    out << Handle(line) << '\n' << std::flush;
  }
  return s.framesRun;
}

}  // namespace tl
