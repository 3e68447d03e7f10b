#pragma once
// The automation protocol: one JSON command per line in, one JSON answer per line out.
// See docs/automation.md. A malformed command gets an error answer; the game goes on.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace tl {

class Engine;
class ScriptedInput;

class AutomationServer {
 public:
  explicit AutomationServer(Engine& engine, ScriptedInput* input = nullptr);
  ~AutomationServer();
  // Answers one command line.
  std::string Handle(const std::string& line);
  // Serves commands until the input ends or a quit command; returns frames run.
  long Serve(std::istream& in, std::ostream& out);
  // Where screenshots go; the renderer installs it when there is one.
  void SetScreenshotTaker(std::function<bool(const std::string& path)> take);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tl
