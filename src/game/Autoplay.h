#pragma once
// A player for demos and bots: it plays through the same joystick and buttons a person uses.
// It starts each level with a joystick press, runs the hero from waypoint to waypoint around
// where he began, and presses the end panel's button to go on. After each level it prints
// one JSON line (level, result, money, time); with a level limit it quits after that many.
#include <memory>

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

class Autoplay : public tl::Behaviour {
 public:
  // Creates the player on a persistent object when the first scene loads.
  static void Install(tl::Engine& engine, int levelLimit);

  Autoplay();
  ~Autoplay() override;
  void EveryFrame() override;

  int levelLimit = -1;
  float wanderRadius = 9;

 private:
  void PlayMenu();
  void PlayLevel();
  void PressEndButton();
  void Report();
  tl::Vec2 StickTowards(tl::Vec3 target) const;

  std::unique_ptr<tl::JoystickFinger> finger_;
  tl::Connection finished_;
  tl::Ref<Game> game_;  // of the game scene being played; empty once it unloaded
  double sceneTime_ = 0;
  double levelStart_ = 0;
  tl::Vec3 home_, waypoint_;
  double nextTurn_ = 0;
  int levelsPlayed_ = 0;
  bool reported_ = false;
};

}  // namespace game
