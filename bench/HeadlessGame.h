#pragma once
// The whole game headless for benchmarks: every engine system, the project's assets, the
// preference store in memory, the game scene and the autoplayer at the joystick.
#include <string>

#include "autoplay/Autoplay.h"
#include "enemies/EnemyManager.h"
#include "game/GlobalObjects.h"
#include "game/KeySave.h"
#include "game/LevelSettings.h"
#include "hero/Hero.h"
#include "platform/app/AppOptions.h"
#include "platform/app/AutomationServer.h"
#include "platform/app/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/LoadReport.h"
#include "platform/data/Project.h"
#include "platform/data/Resources.h"
#include "platform/store/Prefs.h"
#include "registry/Register.h"

namespace game::bench {

class HeadlessGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Starts at `level` (1-based); the autoplayer stops the run after `levelLimit` levels.
  explicit HeadlessGame(int level = 1, int levelLimit = -1, uint64_t seed = 1) {
    tl::Log::SetConsoleLevel(tl::LogLevel::Error);
    tl::Random::Seed(seed);
    tl::Prefs::SetCurrent(nullptr);
    tl::Prefs::DeleteAll();
    KeySave::SetInt(KeySave::level, level - 1);
    tl::RegisterEngineTypes();
    RegisterGameTypes();
    tl::AppOptions options;
    options.headless = true;
    tl::InstallEngineSystems(engine_, options);
    tl::LoadReport report;
    tl::Project::Load(TL_ASSETS_DIR, engine_, report);
    GlobalObjects::Install(engine_);
    Autoplay::Install(engine_, levelLimit);
    ok_ = engine_.Start(0);
    Step();
    if (Autoplay* player = Player()) player->print = false;
  }

  bool Ok() const { return ok_; }
  tl::Engine& Engine() { return engine_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kFrame);
  }
  Autoplay* Player() const {
    auto found = engine_.FindObjectsOfType<Autoplay>();
    return found.empty() ? nullptr : found.front();
  }

  // Puts the level template at `path` in place of the one the game loaded, before play.
  bool SwapLevel(const std::string& path) {
    for (auto& root : engine_.ActiveScene().Roots())
      if (root->GetComponent<LevelSettings>()) tl::Destroy(&*root);
    if (Hero* hero = Hero::Instance.Get()) tl::Destroy(&hero->GetObject());
    Step();
    level_ = tl::Instantiate(tl::TemplateRef(path));
    Step();
    return level_ != nullptr && Hero::Instance.Get() != nullptr;
  }

  // Swaps in the level `name` with its wave kept at `crowd` enemies on screen.
  bool StartCrowd(const std::string& name, int crowd) {
    return Ok() && SwapLevel("Prefabs/Levels/" + name) &&
           Set(name + "/Wave Manager", "WaveManager", "_maxEnemiesOnScreen",
               std::to_string(crowd));
  }
  // Plays until `crowd` enemies fight, a minute of game time at the most.
  void WarmUp(int crowd) {
    constexpr int kMaxWarmUpFrames = 60 * 60;
    for (int i = 0; i < kMaxWarmUpFrames &&
                    static_cast<int>(EnemyManager::AliveEnemies().size()) < crowd;
         ++i)
      FightFrame();
  }
  // One frame with the hero healed first, so that the fight goes on.
  void FightFrame() {
    if (Hero* hero = Hero::Instance.Get()) hero->RegenHP(hero->MaxHP());
    Step();
  }

  // Sets one described field as data files and the automation protocol write it.
  bool Set(const std::string& path, const std::string& component, const std::string& field,
           const std::string& value) {
    std::string answer =
        server_.Handle(R"({"cmd":"set","path":")" + path + R"(","component":")" + component +
                       R"(","field":")" + field + R"(","value":)" + value + "}");
    return answer.find(R"("ok":true)") != std::string::npos;
  }

 private:
  tl::Engine engine_;
  tl::AutomationServer server_{engine_};
  tl::SceneObject* level_ = nullptr;
  bool ok_ = false;
};

}  // namespace game::bench
