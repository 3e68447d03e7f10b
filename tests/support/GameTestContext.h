#pragma once
// A headless game for tests: every engine system, the project's settings and types, the
// preference store in memory, scripted input; Step(frames) and Simulate(seconds).
#include <memory>

#include "platform/app/AppOptions.h"
#include "platform/app/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/data/Project.h"
#include "platform/input/InputSystem.h"
#include "platform/store/Prefs.h"
#include "registry/Register.h"
#include "support/FrameSteps.h"

namespace tl::test {

class GameTestContext {
 public:
  static constexpr float kFrame = kTestFrame;

  explicit GameTestContext(uint64_t seed = 1) {
    Random::Seed(seed);
    Prefs::SetCurrent(nullptr);
    Prefs::DeleteAll();
    RegisterEngineTypes();
    game::RegisterGameTypes();
    AppOptions options;
    options.headless = true;
    InstallEngineSystems(engine_, options);
    input_ = engine_.GetSystem<InputSystem>();
    LoadReport report;
    Project::Load(TL_ASSETS_DIR, engine_, report);
  }

  Engine& engine() { return engine_; }
  ScriptedInput& Script() { return input_->Script(); }

  // Loads a scene of the build list (by index) and steps one frame so it starts.
  bool StartScene(int index) {
    if (!engine_.LoadScene(index)) return false;
    Step();
    return true;
  }
  void Step(int frames = 1) { StepFrames(engine_, frames); }
  void Simulate(float seconds) { SimulateSeconds(engine_, seconds); }

 private:
  Engine engine_;
  InputSystem* input_ = nullptr;
};

}  // namespace tl::test
