#pragma once
// The spine of play: the level number, the state machine (menu, playing, won, lost), the money
// collected in the level, and the two events nearly every system starts and stops on.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/SnapshotSections.h"
#include "platform/data/Types.h"

namespace game {

class Game : public tl::Behaviour {
 public:
  enum class State { Menu = 0, Game = 1, Win = 2, Lose = 3 };

  static inline tl::Ref<Game> Instance;
  // Win bonus by level; levels past the table take its last entry.
  static constexpr std::array<int, 15> _winMoneyPerLevel = {15,  60,  170, 170, 170, 140, 130, 120,
                                                            100, 120, 70,  70,  70,  70,  70};

  int Level() const { return _level; }
  State GameState() const { return _state; }
  int MoneyCollected() const { return _moneyCollected; }
  void SetMoneyCollected(int money) { _moneyCollected = money; }

  // Called by the interface on the first joystick press; only from the menu.
  void StartGame();
  // The level is won; only while playing. The rest follows over two seconds.
  void CompleteLevel();
  // The hero died; only while playing.
  void PlayerDie();

  tl::Event<> OnLevelBegin;
  tl::Event<> OnLevelFinish;
  // The end of a level, for the interface: play is over (the play controls go), then the result
  // is ready to be shown (on a win once the bonus is counted).
  tl::Event<> OnPlayOver;
  tl::Event<> OnWinResult;
  tl::Event<> OnLoseResult;

  void OnCreate() override;
  static void Describe(tl::Fields<Game>& f);

  // A section of the automation snapshot that lives as long as a game does. The subsystems and
  // the session add theirs at registration, which may run again: a maker replaces the one of
  // the same name. Sections open in the order they were first added.
  static void AddSnapshotSection(const std::string& name, tl::SnapshotSections::Maker make);

  // The template index for a level: past the last template the game cycles (see .cpp); the
  // first `teachingLevels` templates (the tutorials) are left out of a short cycle.
  static int TemplateIndexFor(int level, int templateCount, int teachingLevels = 0);
  static int WinBonusFor(int level);
  static const char* StateName(State state);

 private:
  void LoadLevelElements();
  tl::Routine WinSequence();
  tl::Routine LoseSequence();
  static std::vector<std::pair<std::string, tl::SnapshotSections::Maker>>& SnapshotMakers();

  int _level = 1;
  State _state = State::Menu;
  int _moneyCollected = 0;
  tl::Connections _snapshotSections;
};

}  // namespace game
