#pragma once
// The "tutorial" section of the automation snapshot: which level script runs and its step,
// the popup it may be waiting on, and the footsteps trail.
#include <string>

#include "platform/core/Event.h"
#include "platform/data/Types.h"

namespace game {

class Tutorial;
class Tutorial1;
class Tutorial2;

struct TutorialSnapshot {
  static void Describe(tl::Fields<TutorialSnapshot>& f);
  // The section lives while the connection does.
  [[nodiscard]] static tl::Connection Add(const Tutorial& tutorial);
  [[nodiscard]] static tl::Connection Add(const Tutorial1& tutorial);
  [[nodiscard]] static tl::Connection Add(const Tutorial2& tutorial);
  static TutorialSnapshot Of(const Tutorial& tutorial);
  static TutorialSnapshot Of(const Tutorial1& tutorial);
  static TutorialSnapshot Of(const Tutorial2& tutorial);

  std::string script;  // "Tutorial", "Tutorial1" or "Tutorial2"
  std::string step;
  bool active = false;        // Tutorial.Active: the railway and the train wait for it
  int wave = 0;               // Tutorial1: wave starts counted
  int builtSegments = 0;      // Tutorial2: segments built
  bool trainAttack = false;   // Tutorial2: a train-attack wave runs
  bool stepsShown = false;    // Tutorial2: the footsteps trail is shown
  std::string stepsTarget;    // the object the trail leads to
  int steps = 0;              // footsteps laid
  bool popupShown = false;    // the tutorial popup's window is open
  std::string popupText;
};

void RegisterTutorialSnapshotTypes();

}  // namespace game
