#pragma once
// The merge board's first-time walk-through: press the buy button for a second soldier, then
// drag one soldier onto the other. A pointing hand shows each step. Until it is done the board
// takes only merges as drops.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/tween/Sequence.h"

namespace tl {
class Button;
class SceneObject;
}  // namespace tl

namespace game::CarsMerge {

class Tutorial : public tl::Behaviour {
 public:
  static constexpr const char* kSaveKey = "merge_tutorial";

  static void Describe(tl::Fields<Tutorial>& f);
  static bool Completed();
  // Stores completion, whatever the value.
  static void SetCompleted(bool value);

  void OnStart() override;

  // 0 not running (done or not begun), 1 or 2 the step shown.
  int Step() const { return _step; }
  tl::Button* Step1Copy() const { return _copy.Get(); }
  tl::SceneObject* Finger() const { return _finger.Get(); }

 private:
  void BeginStep1();
  void CompleteStep1();
  void BeginStep2();
  void CompleteStep2();
  bool PlaceHandOnSoldiers();

  tl::Ref<tl::SceneObject> _step1Panel;
  tl::Ref<tl::Button> _step1DublicateButton;
  tl::Ref<tl::SceneObject> _buttonsPanel;
  tl::Ref<tl::SceneObject> _mergeCarsText;
  tl::Ref<tl::Button> _raceButton;
  tl::Ref<tl::SceneObject> _finger;
  tl::Sequence _handSequence;
  tl::Ref<tl::Button> _copy;
  tl::Connection _copyClick, _merge;
  int _step = 0;
};

}  // namespace game::CarsMerge
