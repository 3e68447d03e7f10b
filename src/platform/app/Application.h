#pragma once
// Builds the engine for a run: registers the types, installs the systems, loads the project
// settings, starts the first scene and hands the frames to a pump.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/app/AppOptions.h"

namespace tl {

class Engine;
class WindowPump;

struct GameHooks {
  std::function<void()> registerTypes;  // the game's types, after the engine's
  std::function<void(Engine&, const AppOptions&)> beforeStart;  // start-up hooks, bots...
};

class Application {
 public:
  Application(AppOptions options, GameHooks hooks);
  ~Application();
  // Runs until the frame limit, a quit request or the end of automation input. Exit code.
  int Run();
  Engine& GetEngine() { return *engine_; }

 private:
  void InstallSystems();
  std::string ResolveAssetsDir() const;

  AppOptions options_;
  std::filesystem::path freshDir_;  // made for this run by --fresh, removed with the app
  GameHooks hooks_;
  std::unique_ptr<WindowPump> window_;  // before the engine, whose drawing uses it
  std::unique_ptr<Engine> engine_;
};

}  // namespace tl
