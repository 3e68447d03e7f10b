/*
 * Takes a run from its options to an exit code. Run creates the engine, registers types, installs
 * systems, opens a window unless headless, loads the project and starts the first scene. Frames
 * then come from the automation server, the window or the headless pump. The engine is torn down
 * before the window, both at the end of Run and in the destructor.
 */
#include "platform/app/Application.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "platform/app/AutomationServer.h"
#include "platform/app/EngineTypes.h"
#include "platform/app/HeadlessPump.h"
#include "platform/app/QuitSignal.h"
#include "platform/app/WindowPump.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Project.h"
#include "platform/input/InputSystem.h"
#include "platform/store/DataDir.h"
#include "platform/store/PreferenceStoreSystem.h"

#ifndef TL_DEFAULT_ASSETS_DIR
#define TL_DEFAULT_ASSETS_DIR "assets"
#endif

namespace tl {

Application::Application(AppOptions options, GameHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

// The store flushes when the engine goes, so a --fresh folder is removed only after that.
Application::~Application() {
  // After a completed Run both pointers are already null; these resets matter when Run returned
  // early because the start failed.
  engine_.reset();
  window_.reset();
  if (freshDir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(freshDir_, ec);
  if (ec) Log::Warning("Could not remove the fresh data folder {} ({})", freshDir_.string(), ec.message());
}

std::string Application::ResolveAssetsDir() const {
  if (!options_.assetsDir.empty()) return options_.assetsDir;
  // The option wins over the environment variable, and that over the built-in default. A variable
  // set to an empty string counts as unset.
  if (const char* env = std::getenv("TRACKLAYER_ASSETS_DIR"); env && *env) return env;
  return TL_DEFAULT_ASSETS_DIR;
}

void Application::InstallSystems() {
  Engine& e = *engine_;
  DataDir dir = DataDir::Prepare({options_.dataDir, options_.fresh});
  // Recorded only for a fresh run, since the destructor deletes whatever folder freshDir_ names; a
  // lasting data folder must not end up here.
  if (options_.fresh) freshDir_ = dir.Path();
  e.AddSystem(std::make_unique<PreferenceStoreSystem>(
                  std::make_unique<PreferenceStore>(dir.PreferenceFile())),
              system_order::kStore);
  InstallEngineSystems(e, options_);
}

int Application::Run() {
  QuitSignal::Install();
  Log::SetConsoleLevel(options_.logLevel);
  // Without a given seed the steady clock supplies one, so runs differ; pass a seed to repeat the
  // same random sequence.
  Random::Seed(options_.seed.value_or(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count())));
  engine_ = std::make_unique<Engine>();
  RegisterEngineTypes();
  if (hooks_.registerTypes) hooks_.registerTypes();
  InstallSystems();
  if (!options_.headless) window_ = WindowPump::Open(*engine_, options_);

  LoadReport report;
  // A failed load is logged and the run goes on; only a failed Start ends it with exit code 1.
  if (!Project::Load(ResolveAssetsDir(), *engine_, report))
    Log::Error("the project settings under {} did not load; see the errors above",
               ResolveAssetsDir());
  if (hooks_.beforeStart) hooks_.beforeStart(*engine_, options_);
  if (!engine_->Start(0)) return 1;

  // Automation takes precedence over the window's own loop: with both, the window is here only to
  // take screenshots, and frames advance as commands ask for them.
  if (options_.automation) {
    AutomationServer server(*engine_, &engine_->GetSystem<InputSystem>()->Script());
    if (window_)
      server.SetScreenshotTaker(
          [this](const std::string& path) { return window_->TakeScreenshot(path); });
    server.Serve(std::cin, std::cout);
  } else if (window_) {
    window_->Run(options_.frames);
  } else {
    HeadlessPump::Run(*engine_, options_.frames);
  }
  engine_->Quit();
  engine_.reset();
  window_.reset();
  return 0;
}

}  // namespace tl
