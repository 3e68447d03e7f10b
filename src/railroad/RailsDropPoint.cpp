/*
 * Keeps the station beside the next unbuilt segment and feeds that segment from the hero's stack.
 * The railroad's build events drive UpdatePosition and UpdateText; both depend on _activeRails,
 * which only UpdatePosition sets, so the position is refreshed before the text. The trigger's
 * enter and exit events start and stop one routine that hands pieces to RailsItem::MoveOnPath.
 * _currentGetRails counts pieces sent, while the label shows the parts the segment itself reports,
 * so the label can trail behind pieces still in flight.
 */
#include "railroad/RailwayHold.h"
#include "railroad/RailsDropPoint.h"

#include <fmt/core.h>

#include "hero/Hero.h"
#include "paths/Waypath.h"
#include "pickups/Trigger.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"
#include "platform/math/Quat.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsItem.h"

namespace game {
namespace {

constexpr float kSideOffset = 6;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseInSeconds = 0.2f;
constexpr float kPulseOutSeconds = 0.1f;

}  // namespace

void RailsDropPoint::Describe(tl::Fields<RailsDropPoint>& f) {
  f.Field("_trigger", &RailsDropPoint::_trigger)
      .Field("_model", &RailsDropPoint::_model)
      .Field("_canvas", &RailsDropPoint::_canvas)
      .Field("_countText", &RailsDropPoint::_countText)
      .Field("_takeTime", &RailsDropPoint::_takeTime);
}

void RailsDropPoint::OnCreate() { Instance = this; }

void RailsDropPoint::WhenDestroyed() {
  // Another station may have taken Instance by now; the one going away must not clear it.
  if (Instance == this) Instance = nullptr;
}

// A tutorial level keeps the station hidden until its popup releases the rails.
void RailsDropPoint::OnStart() {
  if (Trigger* trigger = _trigger.Get()) {
    _subscriptions += trigger->OnHeroEnter.Subscribe(this, [this](Hero& h) { Trigger_OnHeroEnter(h); });
    _subscriptions += trigger->OnHeroExit.Subscribe(this, [this](Hero& h) { Trigger_OnHeroExit(h); });
  }
  if (Railroad* railroad = Railroad::Instance.Get()) {
    _subscriptions += railroad->OnRailsBuild.Subscribe(this, [this] {
      UpdatePosition();
      UpdateText();
    });
    _subscriptions += railroad->OnRailsPartBuild.Subscribe(this, [this] { UpdateText(); });
  }
  // The events report only later builds, so the first placement and text are set directly.
  UpdatePosition();
  UpdateText();
  if (!RailwayHold::Held()) return;
  // Hidden only after UpdatePosition has chosen _activeRails, because the release handler reads it
  // to decide whether to show the station.
  GetObject().SetActive(false);
  _subscriptions += RailwayHold::OnRailsActivated.Subscribe(this, [this] { Tutorial_OnRailsActivated(); });
}

// A railway with nothing left to build keeps its station hidden.
void RailsDropPoint::Tutorial_OnRailsActivated() {
  if (!_activeRails) return;
  GetObject().SetActive(true);
  OnPositionChange.Invoke();
}

void RailsDropPoint::UpdatePosition() {
  // The count of pieces sent belongs to one segment, so it restarts whenever a segment is chosen.
  _currentGetRails = 0;
  Railroad* railroad = Railroad::Instance.Get();
  _activeRails = railroad ? railroad->GetNextRailsInfo().Rails : tl::Ref<Rails>();
  Waypath* path = railroad ? railroad->GetWaypath() : nullptr;
  if (!_activeRails || !path) {
    GetObject().SetActive(false);
    OnDisable.Invoke();
    return;
  }
  Placement place = PlaceFor(*path, railroad->GetNextRailsInfo());
  tl::Transform& t = GetTransform();
  t.SetForward(place.forward);
  t.SetPosition(place.position);
  OnPositionChange.Invoke();
}

RailsDropPoint::Placement RailsDropPoint::PlaceFor(Waypath& path, const RailsInfo& gap) {
  // A segment that starts at 40 and is 10 long has its middle at 45 along the path.
  float middle = gap.StartDistance + gap.Rails->Length() * 0.5f;
  tl::Vec3 p = path.GetPosition(middle);
  tl::Vec3 forward = path.GetDirection(middle);
  tl::Vec3 right = tl::Quat::AngleAxis(90, tl::Vec3::Up()) * forward;
  // The path's height is dropped. On a level path running along +Z through (0, 3, 45), the station
  // stands at (6, 0, 45).
  return {tl::Vec3{p.x, 0, p.z} + right * kSideOffset, forward};
}

std::string RailsDropPoint::CountText() const {
  Rails* rails = _activeRails.Get();
  return rails ? fmt::format("{0} / {1}", rails->ActiveParts(), rails->PartsCount()) : "";
}

void RailsDropPoint::UpdateText() {
  // The label keeps its last text when no segment is left.
  if (!_activeRails) return;
  if (tl::Text* text = _countText.Get()) text->text = CountText();
}

void RailsDropPoint::Trigger_OnHeroEnter(Hero& hero) {
  _activeHero = hero.GetObject().GetComponentInChildren<HeroInventory>();
  // Stopped before the new start, so that two enters in a row cannot leave two loops drawing from
  // one stack.
  StopRoutine(_activeRoutine);
  _activeRoutine = StartRoutine(Activing());
  ScaleTo(kPulseScale, kPulseInSeconds);
}

void RailsDropPoint::Trigger_OnHeroExit(Hero&) {
  _activeHero = nullptr;
  // Ends the wait for the next piece; those already sent finish their flight, which runs on the
  // piece and not on this routine.
  StopRoutine(_activeRoutine);
  ScaleTo(1, kPulseOutSeconds);
}

void RailsDropPoint::ScaleTo(float scale, float seconds) {
  for (const tl::Ref<tl::SceneObject>& part : {_model, _canvas})
    if (tl::SceneObject* o = part.Get()) tl::Tweens::Scale(o->GetTransform(), scale, seconds);
}

// Waits before each take, so with the default of 0.3 the first piece leaves 0.3 s after the hero
// enters and the third at about 0.9 s. Segment and hero are read again after every wait, as either
// may have changed meanwhile. Once the loop returns, only another enter starts it again.
tl::Routine RailsDropPoint::Activing() {
  while (true) {
    co_await tl::WaitSeconds(_takeTime);
    Rails* rails = _activeRails.Get();
    HeroInventory* hero = _activeHero.Get();
    // For a segment of 8 parts the counts 0 to 7 each send a piece, and at 8 the loop ends.
    if (!rails || !hero || _currentGetRails == rails->PartsCount()) co_return;
    RailsItem* item = hero->GetRailsItem();
    if (!item) co_return;
    tl::Transform* part = rails->GetRailsPart(_currentGetRails);
    // Advanced at take-off and not on landing, so the next round aims at the following part while
    // this piece is still in the air.
    _currentGetRails += 1;
    if (part) {
      item->MoveOnPath(*part);
    } else {
      tl::Log::Error("RailsDropPoint: segment '{}' has fewer part meshes than parts",
                     rails->GetObject().Name());
    }
  }
}

}  // namespace game
