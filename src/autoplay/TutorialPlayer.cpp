/*
 * Steers the bot through tutorials in two independent ways: AnswerPopup times an open popup and
 * then clicks it, and FollowSteps turns the arrow's target into an errand. BeginScene must run for
 * each new scene, or FollowSteps keeps using the earlier search result.
 */
#include "autoplay/TutorialPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "railroad/RailsDropPoint.h"
#include "tutorials/StepsArrow.h"
#include "tutorials/Tutorial2.h"
#include "ui/TutorialPopup.h"

namespace game {

bool TutorialPlayer::AnswerPopup() {
  TutorialPopup* popup = TutorialPopup::Instance.Get();
  if (!popup || !popup->IsOpen()) {
    seen_ = -1;
    return false;
  }
  double now = tl::Time::RealElapsed();
  // The reading time starts at the first call that finds the popup open, and it counts real time.
  if (seen_ < 0) seen_ = now;
  if (now - seen_ < readSeconds) return true;
  // Stops at the first button that accepts the click; a refused click moves on to the next.
  for (tl::Button* button : popup->GetObject().GetComponentsInChildren<tl::Button>())
    if (button->IsInteractable() && button->Click()) break;
  // If the popup is still open at the next call, a fresh reading time starts before another click.
  seen_ = -1;
  return true;
}

void TutorialPlayer::BeginScene() {
  looked_ = false;
  trail_ = {};
}

std::optional<RailwayErrand::Goal> TutorialPlayer::FollowSteps() {
  if (!looked_) {
    std::vector<Tutorial2*> found = tl::Engine::Current().FindObjectsOfType<Tutorial2>();
    trail_ = found.empty() ? nullptr : found.front();
    // Set even when nothing was found, so a scene without a trail is not searched again.
    looked_ = true;
  }
  Tutorial2* tutorial = trail_.Get();
  StepsArrow* arrow = tutorial ? tutorial->Arrow() : nullptr;
  tl::SceneObject* target =
      arrow && arrow->GetObject().ActiveInHierarchy() ? arrow->Target() : nullptr;
  if (!target) return std::nullopt;
  RailsDropPoint* station = RailsDropPoint::Instance.Get();
  bool stay = station && target == &station->GetObject();
  return RailwayErrand::Goal{target->GetTransform().Position(), stay};
}

}  // namespace game
