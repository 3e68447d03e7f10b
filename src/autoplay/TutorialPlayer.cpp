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
  if (seen_ < 0) seen_ = now;
  if (now - seen_ < readSeconds) return true;
  for (tl::Button* button : popup->GetObject().GetComponentsInChildren<tl::Button>())
    if (button->IsInteractable() && button->Click()) break;
  seen_ = -1;
  return true;
}

std::optional<RailwayErrand::Goal> TutorialPlayer::FollowSteps() {
  Tutorial2* tutorial = Tutorial2::Instance.Get();
  if (!tutorial || !tutorial->GetObject().ActiveInHierarchy()) return std::nullopt;
  StepsArrow* arrow = tutorial->Arrow();
  tl::SceneObject* target =
      arrow && arrow->GetObject().ActiveInHierarchy() ? arrow->Target() : nullptr;
  if (!target) return std::nullopt;
  RailsDropPoint* station = RailsDropPoint::Instance.Get();
  bool stay = station && target == &station->GetObject();
  return RailwayErrand::Goal{target->GetTransform().Position(), stay};
}

}  // namespace game
