/*
 * Copies the state of a train and its mover into a plain record and publishes it as JSON under the
 * "train" section. Add registers a callback that calls Of when the section is written, so the
 * values are those of that moment and not of registration. The Describe methods give the field
 * names used for the record.
 */
#include "train/TrainSnapshot.h"

#include "paths/PathMover.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"
#include "train/Train.h"
#include "train/Wagon.h"

namespace game {

void ArrowSnapshot::Describe(tl::Fields<ArrowSnapshot>& f) {
  f.Field("name", &ArrowSnapshot::name)
      .Field("shown", &ArrowSnapshot::shown)
      .Field("target", &ArrowSnapshot::target)
      .Field("screenPosition", &ArrowSnapshot::screenPosition)
      .Field("angle", &ArrowSnapshot::angle);
}

void TrainSnapshot::Describe(tl::Fields<TrainSnapshot>& f) {
  f.Field("distance", &TrainSnapshot::distance)
      .Field("maxDistance", &TrainSnapshot::maxDistance)
      .Field("finishDistance", &TrainSnapshot::finishDistance)
      .Field("speed", &TrainSnapshot::speed)
      .Field("moving", &TrainSnapshot::moving)
      .Field("braking", &TrainSnapshot::braking)
      .Field("health", &TrainSnapshot::health)
      .Field("maxHealth", &TrainSnapshot::maxHealth)
      .Field("alive", &TrainSnapshot::alive)
      .Field("finished", &TrainSnapshot::finished)
      .Field("activeWagons", &TrainSnapshot::activeWagons)
      .Field("heroZone", &TrainSnapshot::heroZone)
      .Field("arrows", &TrainSnapshot::arrows);
}

namespace {

// Near leaves the switch for the shared return, so a value outside the enum also reads "near".
const char* ZoneName(Train::HeroZone zone) {
  switch (zone) {
    case Train::HeroZone::Warning:
      return "warning";
    case Train::HeroZone::Wear:
      return "wear";
    case Train::HeroZone::Near:
      break;
  }
  return "near";
}

}  // namespace

TrainSnapshot TrainSnapshot::Of(const Train& train) {
  TrainSnapshot s;
  // Without a mover, distance, speed and moving keep their defaults of 0, 0 and false.
  if (PathMover* mover = train.GetPathMover()) {
    s.distance = mover->Distance;
    // A standing train reports 0, whatever MoveSpeed() returns at rest.
    s.speed = mover->IsMoving() ? mover->MoveSpeed() : 0;
    s.moving = mover->IsMoving();
  }
  s.maxDistance = train.MaxDistance();
  s.finishDistance = train.FinishDistance();
  s.braking = train.Braking();
  s.health = train.CurHealth();
  s.maxHealth = train.MaxHealth();
  s.alive = train.Alive();
  s.finished = train.Finished();
  // Wagons whose reference is empty or which are not active are left out; the rest keep the order
  // of Wagons().
  for (const tl::Ref<Wagon>& ref : train.Wagons())
    if (Wagon* wagon = ref.Get(); wagon && wagon->Active)
      s.activeWagons.push_back(wagon->GetObject().Name());
  s.heroZone = ZoneName(train.Zone());
  // An unset std::function throws when called, so without a source the arrows stay an empty list.
  if (TrainSnapshot::ArrowsSource) s.arrows = TrainSnapshot::ArrowsSource();
  return s;
}

tl::Connection TrainSnapshot::Add(const Train& train) {
  // The callback may outlive the train, so it holds a Ref and writes a JSON null once that is
  // empty.
  tl::Ref<const Train> ref = &train;
  return tl::SnapshotSections::Add(
      "train", [ref] { return ref ? tl::RecordJson::Write(Of(*ref)) : std::string("null"); });
}

void RegisterTrainSnapshotTypes() {
  tl::Types::Record<ArrowSnapshot>("ArrowSnapshot");
  tl::Types::Record<TrainSnapshot>("TrainSnapshot");
}

}  // namespace game
