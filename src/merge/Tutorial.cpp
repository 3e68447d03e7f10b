/*
 * Leads a new player through buying a second soldier and then merging two. OnStart picks the step
 * from the number of soldiers on the board; step 1 ends once a purchase brings that to two, step 2
 * when the board reports a merge. One finger object serves both steps, so its tweens are killed
 * before new ones start. _step is 0 while no step runs, and completion is saved in Prefs, after
 * which OnStart does nothing.
 */
#include "merge/Tutorial.h"

#include "merge/CarsMergeManager.h"
#include "merge/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game::CarsMerge {
namespace {

constexpr float kPressedScale = 0.8f;
constexpr float kPressTime = 0.5f;
constexpr float kMoveTime = 1;
constexpr float kPulseTime = 1;

// Overlay units are screen pixels: the middle of an element's rect is where the hand points.
tl::Vec3 CentreOf(tl::SceneObject& element) {
  auto* rect = element.GetComponent<tl::RectTransform>();
  // Without a rect, the element's own position has to do.
  if (!rect) return element.GetTransform().Position();
  tl::Rect r = rect->ScreenRect();
  // A rect at (100, 40) measuring 80 by 20 gives (140, 50).
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0};
}

}  // namespace

void Tutorial::Describe(tl::Fields<Tutorial>& f) {
  f.Field("_step1Panel", &Tutorial::_step1Panel)
      .Field("_step1DublicateButton", &Tutorial::_step1DublicateButton)
      .Field("_buttonsPanel", &Tutorial::_buttonsPanel)
      .Field("_mergeCarsText", &Tutorial::_mergeCarsText)
      .Field("_raceButton", &Tutorial::_raceButton)
      .Field("_finger", &Tutorial::_finger);
}

bool Tutorial::Completed() { return tl::Prefs::GetInt(kSaveKey) == 1; }
void Tutorial::SetCompleted(bool) { tl::Prefs::SetInt(kSaveKey, 1); }

void Tutorial::OnStart() {
  if (Completed()) return;
  CarsMergeManager* board = CarsMergeManager::Instance();
  // A player who already has two soldiers goes straight to merging.
  if (board && board->ActiveCars().size() > 1)
    BeginStep2();
  else
    BeginStep1();
}

// The copy sits over the real button in the overlay, so the tap lands on the copy only.
void Tutorial::BeginStep1() {
  if (!_step1Panel || !_step1DublicateButton) return;
  _step = 1;
  _step1Panel->SetActive(true);
  tl::SceneObject& original = _step1DublicateButton->GetObject();
  tl::SceneObject* copy = tl::Instantiate(original, _step1Panel.Get());
  copy->GetTransform().SetPosition(original.GetTransform().Position());
  _copy = copy->GetComponent<tl::Button>();
  if (_copy) {
    // The copy's tap should run CompleteStep1 alone, which presses the real button itself.
    _copy->calls.clear();
    _copyClick = _copy->OnClick.Subscribe(this, [this] { CompleteStep1(); });
  }
  if (!_finger) return;
  _finger->SetActive(true);
  tl::Transform& hand = _finger->GetTransform();
  hand.SetPosition(CentreOf(*copy));
  hand.SetLocalScale(tl::Vec3::One());
  // Shrinks to 0.8 and grows back, half a second each way, until CompleteStep1 kills it.
  tl::Tweens::Scale(hand, kPressedScale, kPressTime).SetLoops(-1, tl::LoopType::Yoyo);
}

// The real button buys, as if pressed: a failed purchase leaves step 1 showing to try again.
void Tutorial::CompleteStep1() {
  if (_step1DublicateButton) _step1DublicateButton->Click();
  CarsMergeManager* board = CarsMergeManager::Instance();
  if (!board || board->ActiveCars().size() < 2) return;
  _copyClick.Disconnect();
  // The copied button is a child of this panel and disappears with it.
  if (_step1Panel) _step1Panel->SetActive(false);
  if (_finger) tl::Tweens::Kill(_finger->GetTransform());
  BeginStep2();
}

void Tutorial::BeginStep2() {
  _step = 2;
  if (_buttonsPanel) _buttonsPanel->SetActive(false);
  if (_mergeCarsText) _mergeCarsText->SetActive(true);
  if (_finger) _finger->SetActive(true);
  _merge = CarsMergeManager::OnCarsMerge.Subscribe(this, [this] { CompleteStep2(); });
  // The result isn't needed: without a hand to show, the step still waits for a merge.
  PlaceHandOnSoldiers();
}

// From the second soldier to the first, as the board camera shows them.
bool Tutorial::PlaceHandOnSoldiers() {
  CarsMergeManager* board = CarsMergeManager::Instance();
  if (!board || !board->Camera() || !_finger) return false;
  std::vector<Item*> cars = board->ActiveCars();
  if (cars.size() < 2) return false;
  // Resting places are used, so a soldier that is falling or being dragged doesn't shift the
  // hand's path.
  tl::Vec3 target = board->Camera()->WorldToScreenPoint(cars[0]->BasePosition());
  tl::Vec3 origin = board->Camera()->WorldToScreenPoint(cars[1]->BasePosition());
  tl::Transform& hand = _finger->GetTransform();
  tl::Tweens::Kill(hand);
  hand.SetLocalScale(tl::Vec3::One());
  // The overlay is flat, so the depth from the camera is dropped.
  hand.SetPosition({origin.x, origin.y, 0});
  // One round takes 2 s: press for 0.5, move for 1, release for 0.5. Restart then puts the hand
  // back at the second soldier.
  _handSequence = tl::Tweens::NewSequence(*this)
                      .Append(tl::Tweens::Scale(hand, kPressedScale, kPressTime))
                      .Append(tl::Tweens::Move(hand, {target.x, target.y, 0}, kMoveTime))
                      .Append(tl::Tweens::Scale(hand, 1.0f, kPressTime))
                      .SetLoops(-1, tl::LoopType::Restart);
  return true;
}

void Tutorial::CompleteStep2() {
  _merge.Disconnect();
  _step = 0;
  // From here on Platform::Drop also allows swaps, not only merges.
  SetCompleted(true);
  if (_buttonsPanel) _buttonsPanel->SetActive(true);
  if (_mergeCarsText) _mergeCarsText->SetActive(false);
  // The loop has no end of its own and must be stopped before the finger is hidden.
  _handSequence.Kill();
  if (_finger) {
    tl::Tweens::Kill(_finger->GetTransform());
    _finger->SetActive(false);
  }
  if (!_raceButton) return;
  tl::Transform& race = _raceButton->GetTransform();
  // The pulse is relative to the button's own scale: from 2 it swings between 1.8 and 2.2, one
  // second each way.
  tl::Vec3 scale = race.LocalScale();
  race.SetLocalScale(scale * 0.9f);
  tl::Tweens::Scale(race, scale * 1.1f, kPulseTime).SetLoops(-1, tl::LoopType::Yoyo);
}

}  // namespace game::CarsMerge
