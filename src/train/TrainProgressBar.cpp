/*
 * Follows the mover of the current train: its move events start the icon's pulse, advance the fill
 * and stop the pulse. Subscriptions last from enabling to disabling, so the train is looked up
 * afresh at each enabling.
 */
#include "train/TrainProgressBar.h"

#include "paths/PathMover.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "train/Train.h"

namespace game {

void TrainProgressBar::Describe(tl::Fields<TrainProgressBar>& f) {
  f.Field("_line", &TrainProgressBar::_line).Field("_loco", &TrainProgressBar::_loco);
}

void TrainProgressBar::WhenEnabled() {
  Train* train = Train::Instance.Get();
  PathMover* mover = train ? train->GetPathMover() : nullptr;
  if (!mover) {
    // With no mover there is nothing to follow, so the bar hides its own object and stays hidden
    // until something activates it again.
    GetObject().SetActive(false);
    return;
  }
  _subscriptions += mover->OnMoveBegin.Subscribe(this, [this] { BeginStep(); });
  _subscriptions += mover->OnMove.Subscribe(this, [this] { MoveStep(); });
  _subscriptions += mover->OnMoveStop.Subscribe(this, [this] { StopStep(); });
  // A train already rolling has sent its OnMoveBegin before this subscription, so the pulse is
  // started by hand.
  if (mover->IsMoving()) BeginStep();
  MoveStep();
}

void TrainProgressBar::WhenDisabled() { _subscriptions.DisconnectAll(); }

void TrainProgressBar::BeginStep() {
  tl::SceneObject* loco = _loco.Get();
  if (!loco) return;
  _scaling.Kill();
  _scaling = tl::Tweens::Scale(loco->GetTransform(), kPulseScale, kPulseSeconds)
                 .SetLoops(-1, tl::LoopType::Yoyo);
}

void TrainProgressBar::MoveStep() {
  Train* train = Train::Instance.Get();
  PathMover* mover = train ? train->GetPathMover() : nullptr;
  // A finish distance of zero would divide by zero, so the fill keeps its last value. At 100 of
  // 400 the anchor stands at 0.25.
  if (!mover || !_line || train->FinishDistance() <= 0) return;
  _line->SetAnchorMax({tl::Clamp01(mover->Distance / train->FinishDistance()), 1});
}

void TrainProgressBar::StopStep() {
  _scaling.Kill();
  // The killed tween leaves the icon at some scale between 1 and 1.2.
  if (tl::SceneObject* loco = _loco.Get()) loco->GetTransform().SetLocalScale(tl::Vec3::One());
}

}  // namespace game
