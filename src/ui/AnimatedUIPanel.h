#pragma once
// A panel that opens and closes with its animator. Presses reach it only once it is fully
// open; closing deactivates it at the end of the closing animation. Without an animator both
// happen at once.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Types.h"
#include "platform/tween/Tween.h"

namespace tl {
class Animator;
class CanvasGroup;
}  // namespace tl

namespace game {

class AnimatedUIPanel : public tl::Behaviour {
 public:
  static void Describe(tl::Fields<AnimatedUIPanel>& f);

  void OnCreate() override;

  void Open();
  // Opens after `delay` seconds of real time, unaffected by pause. Close() cancels it.
  void Open(float delay);
  void Close();

  // Animation events at the end of the opening and closing animations.
  void OnAnimationOpen();
  void OnAnimationClose();

 private:
  void TakeParts();

  tl::Ref<tl::Animator> _animator;
  tl::Ref<tl::CanvasGroup> _canvasGroup;
  tl::Tween _pendingOpen;
  bool _partsTaken = false;
};

}  // namespace game
