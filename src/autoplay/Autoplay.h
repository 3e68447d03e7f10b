#pragma once
// A player for demos, bots and benchmarks: it plays through the same joystick and buttons a
// person uses. It starts each level with a joystick press, runs the hero where the move planner
// says (the hero aims and shoots by himself) while carrying rail pieces to the railway's gaps
// and keeping by the train, takes a perk card when the level-up choice shows, and presses the
// end panel's button to go on. After each level it prints one JSON line; with a
// level limit it quits after that many.
#include <memory>
#include <optional>
#include <vector>

#include "autoplay/LevelReport.h"
#include "autoplay/MetaPlayer.h"
#include "autoplay/MovePlanner.h"
#include "autoplay/PerkChooser.h"
#include "autoplay/RailwayErrand.h"
#include "autoplay/TrainErrand.h"
#include "autoplay/TutorialPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {
class Engine;
class JoystickFinger;
}  // namespace tl

namespace game {

class Game;
class LevelEndPanel;
class Hero;

class Autoplay : public tl::Behaviour {
 public:
  // Creates the player on a persistent object when the first scene loads.
  static void Install(tl::Engine& engine, int levelLimit);

  Autoplay();
  ~Autoplay() override;
  void OnCreate() override;
  void EveryFrame() override;

  // The levels played so far, as printed.
  const std::vector<LevelReport>& Reports() const { return reports_; }

  int levelLimit = -1;
  bool print = true;
  MovePlanner planner;
  PerkChooser chooser;
  MetaPlayer shopper;
  RailwayErrand errand;
  TrainErrand keeper;
  TutorialPlayer tutorial;

 private:
  void BeginScene(Game& game);
  void ListenToTrainAttacks();
  void NoteTrainAtEnd();
  void PlayMenu();
  bool AnswerSavePopup();
  void PlayLevel();
  bool PickPerk();
  void PressEndButton();
  void Report();
  static void ReadPrices(LevelReport& r);
  void Plan(Hero& hero);
  MovePlanner::Situation Look(Hero& hero);
  bool Stuck(tl::Vec3 at);
  void CountEnemies(int count);

  std::unique_ptr<tl::JoystickFinger> finger_;
  tl::Connection finished_, enemiesChange_, trainWaveStart_, trainWaveEnd_;
  tl::Connections deaths_;
  tl::Ref<Game> game_;  // of the game scene being played; empty once it unloaded
  // The scene's end panels, shown or not, looked up once per scene: a search of the whole
  // scene is too dear for every frame the panel is awaited.
  std::optional<std::vector<tl::Ref<LevelEndPanel>>> endPanels_;
  std::vector<LevelReport> reports_;
  tl::Vec3 centre_;
  tl::Vec2 stick_, held_;
  double sceneTime_ = 0, levelStart_ = 0, levelEnd_ = 0;
  struct TrainAtEnd {
    float distance = 0, finish = 0, health = 0;
    bool finished = false;
  } trainAtEnd_;
  double nextPlan_ = 0, choiceSeen_ = -1;
  double stuckCheck_ = 0, escapeUntil_ = 0, waryUntil_ = 0;
  tl::Vec3 stuckFrom_;
  int enemyCount_ = 0;
  int kills_ = 0;
  bool reported_ = false;
};

}  // namespace game
