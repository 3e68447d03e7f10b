/*
 * Takes a panel through opening and closing, with presses blocked while either runs. Open
 * activates the object and OnAnimationOpen lets presses in; Close blocks them and OnAnimationClose
 * deactivates the object. The two callbacks are registered by name for the animation to call, and
 * run directly when there is no animation to wait for.
 */
#include "ui/AnimatedUIPanel.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/SoundsManager.h"

namespace game {

void AnimatedUIPanel::Describe(tl::Fields<AnimatedUIPanel>& f) {
  // The cast picks the overload without a delay, since the bare name is ambiguous.
  f.Method("Open", static_cast<void (AnimatedUIPanel::*)()>(&AnimatedUIPanel::Open))
      .Method("Close", &AnimatedUIPanel::Close)
      .Method("OnAnimationOpen", &AnimatedUIPanel::OnAnimationOpen)
      .Method("OnAnimationClose", &AnimatedUIPanel::OnAnimationClose);
}

void AnimatedUIPanel::OnCreate() { TakeParts(); }

// A panel that starts inactive is opened before its own creation hook ran.
void AnimatedUIPanel::TakeParts() {
  if (_partsTaken) return;
  _partsTaken = true;
  _animator = GetObject().GetComponent<tl::Animator>();
  _canvasGroup = GetObject().GetComponent<tl::CanvasGroup>();
}

void AnimatedUIPanel::Open() {
  TakeParts();
  // Drops a delayed open still waiting, which would otherwise restart the opening later.
  _pendingOpen.Kill();
  bool wasActive = GetObject().ActiveSelf();
  GetObject().SetActive(true);
  if (!wasActive) SoundsManager::PlayPanelOpen();
  if (!_animator) {
    OnAnimationOpen();
    return;
  }
  if (_canvasGroup) _canvasGroup->interactable = false;
  // An animator that was already running (a panel caught closing) starts over from opening.
  if (wasActive) _animator->Play("Open", -1, 0.0f);
}

void AnimatedUIPanel::Open(float delay) {
  _pendingOpen.Kill();
  _pendingOpen =
      tl::Tweens::Delay(*this, delay, [this] { Open(); }).SetUpdate(tl::TweenUpdate::RealTime);
}

void AnimatedUIPanel::Close() {
  TakeParts();
  _pendingOpen.Kill();
  if (_canvasGroup) _canvasGroup->interactable = false;
  // An inactive panel plays no closing animation, so the last step runs here. It also clears the
  // active flag of a panel hidden only by its parent.
  if (!GetObject().ActiveInHierarchy() || !_animator) {
    OnAnimationClose();
    return;
  }
  _animator->Play("Close");
}

void AnimatedUIPanel::OnAnimationOpen() {
  if (_canvasGroup) _canvasGroup->interactable = true;
}

void AnimatedUIPanel::OnAnimationClose() { GetObject().SetActive(false); }

}  // namespace game
