#pragma once
// How the autoplayer takes the level tutorials: it reads a tutorial popup for a moment and
// presses its OK button, and while a footsteps trail is shown it runs where the steps lead.
#include <optional>

#include "autoplay/RailwayErrand.h"
#include "platform/core/Ref.h"

namespace game {

class Tutorial2;

class TutorialPlayer {
 public:
  double readSeconds = 0.8;  // real seconds spent on a popup before pressing OK

  // True while a tutorial popup holds the game; presses its OK once it has been read.
  bool AnswerPopup();
  // A new game scene: its trail, if it has one, is looked up once, at the first step followed.
  void BeginScene();
  // The end of the footsteps trail while one is shown: the drop point to stay at, or the
  // piece or enemy to run to.
  std::optional<RailwayErrand::Goal> FollowSteps();

 private:
  double seen_ = -1;
  // A search of the whole scene, too dear for every look around in a crowd.
  bool looked_ = false;
  tl::Ref<Tutorial2> trail_;
};

}  // namespace game
