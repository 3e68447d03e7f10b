/*
 * Prints a line to stderr if its level reaches the console threshold, then hands it to the sinks
 * whatever its level. Threshold, sinks and id counter sit in one state built on first use, so
 * logging from another static initialiser works.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace tl {
namespace {

struct LogState {
  LogLevel consoleLevel = LogLevel::Info;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::None: break;
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // With the threshold at Warning (1), Info (0) is dropped and Error (2) is printed; a threshold
  // of None silences the console.
  if (level >= s.consoleLevel && level != LogLevel::None)
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
  // A sink may remove itself while it runs.
  auto sinks = s.sinks;
  // Walking the copy means a sink removed by an earlier one still gets this line.
  for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return State().consoleLevel; }

// Names match exactly, in lower case; an unknown one leaves out untouched.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  if (name == "info") out = LogLevel::Info;
  else if (name == "warning") out = LogLevel::Warning;
  else if (name == "error") out = LogLevel::Error;
  else if (name == "none") out = LogLevel::None;
  else return false;
  return true;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace tl
