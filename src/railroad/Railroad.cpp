/*
 * Orders the segments along the path, works out how many loose pieces the level needs and splits
 * them between the ground and the enemies. Building then runs from Rails::BuildPart back into
 * BuildRailsPart for each part and BuildRails for a finished segment, which moves the train's
 * limit. The front of _unbuildRails is the segment being built, and the next gap and the train's
 * distance are read from it. BuildRailsFromSaveData replays the same steps for saved progress.
 */
#include "railroad/Railroad.h"

#include <cmath>

#include "game/ActiveSubtree.h"
#include "game/Closer.h"
#include "paths/Waypath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Types.h"
#include "platform/math/MathUtil.h"
#include "railroad/IRailroadTrain.h"
#include "railroad/Rails.h"
#include "railroad/RailsItem.h"
#include "railroad/RailwayHold.h"
#include "railroad/RailwaySnapshot.h"

namespace game {

void Railroad::Describe(tl::Fields<Railroad>& f) {
  f.Field("_waypath", &Railroad::_waypath)
      .Field("_train", &Railroad::_train)
      .Field("_railsItem", &Railroad::_railsItem)
      .Field("_partRailsSpawnOnGround", &Railroad::_partRailsSpawnOnGround)
      .Field("_addExtraRailsPercent", &Railroad::_addExtraRailsPercent)
      .Field("_dropRailsMinRadius", &Railroad::_dropRailsMinRadius)
      .Field("_dropRailsMaxRadius", &Railroad::_dropRailsMaxRadius);
}

// A tutorial level holds the ground pieces back until its popup releases the rails.
void Railroad::OnCreate() {
  Instance = this;
  _snapshot = RailwaySnapshot::Add(*this);
  // Returning here leaves the segment lists empty and the counts at zero, so the railway reads as
  // having nothing to build.
  if (!_waypath) {
    tl::Log::Error("Railroad of '{}': no waypath; the railway cannot be built",
                   GetObject().Name());
    return;
  }
  CollectAndSortRails();
  // With 40 parts and the default 20 percent extra the total is 48; at 70 percent the ground gets
  // 3360 / 100 = 33, rounded down, and the enemies take the other 15, so no piece is lost to
  // rounding.
  double extra = 1.0 + _addExtraRailsPercent / 100.0;
  int total = tl::RoundHalfToEven(static_cast<float>(extra * _totalNeedBuildParts));
  _railsSpawnOnGround = (_partRailsSpawnOnGround * total) / 100;
  _railsSpawnOnEnemies = total - _railsSpawnOnGround;
  if (RailwayHold::Held())
    _railsActivated = RailwayHold::OnRailsActivated.Subscribe(this, [this] { SpawnRailsItems(); });
  else
    SpawnRailsItems();
}

void Railroad::WhenDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// The designer's lengths decide where each segment starts; the scene placement only decides
// which segment object takes which slot.
void Railroad::CollectAndSortRails() {
  Waypath& path = *_waypath;
  std::vector<Rails*> pool = InActiveSubtree<Rails>(GetObject());
  float d = 0;
  // Each pass gives the slot at distance d to the nearest segment left and removes it from the
  // pool. With lengths of 8 the slots start at 0, 8 and 16. Segments already active still take up
  // their length but stay out of the build list and the part count.
  while (!pool.empty()) {
    Rails* segment = Closer::GetClosest(pool, path.GetPosition(d));
    std::erase(pool, segment);
    _allRails.emplace_back(segment, d);
    if (!segment->Active()) AddSegment(*segment, d);
    d += segment->Length();
  }
  if (!_unbuildRails.empty())
    _averagePartsInRails =
        static_cast<float>(_totalNeedBuildParts) / static_cast<float>(_unbuildRails.size());
}

void Railroad::AddSegment(Rails& segment, float startDistance) {
  segment.Initialize(*_waypath, startDistance);
  segment.SetInvisible();
  _unbuildRails.emplace_back(&segment, startDistance);
  _totalNeedBuildParts += segment.PartsCount();
}

// Later segments hold back a share of the pieces: while more pieces remain than the segments
// still to come can take on average, a part gets its piece only on a coin flip.
void Railroad::SpawnRailsItems() {
  int segments = static_cast<int>(_unbuildRails.size());
  for (int s = 0; s < segments; ++s) {
    Rails* segment = _unbuildRails[static_cast<size_t>(s)].Rails.Get();
    if (!segment) continue;
    for (int part = 0; part < segment->PartsCount(); ++part) {
      // The reserve includes the current segment. With 10 segments of 4 parts the first reserve is
      // 40: 33 pieces fall below it, so the parts get one each until the pieces run out, while 48
      // pieces begin with coin flips.
      auto reserve = static_cast<int>(std::floor(_averagePartsInRails * (segments - s)));
      bool place = _railsSpawnOnGround > 0 &&
                   (_railsSpawnOnGround <= reserve || tl::Random::Value() > 0.5f);
      if (place) PlaceGroundItem(*segment);
    }
  }
  // A part gets one piece at most, so having more ground pieces than parts leaves some over: at
  // least 8 of 48 with 40 parts.
  if (_railsSpawnOnGround > 0) tl::Log::Error("Exist not spawned rails {}", _railsSpawnOnGround);
}

void Railroad::PlaceGroundItem(const Rails& segment) {
  _railsSpawnOnGround -= 1;
  float r = tl::Random::Range(_dropRailsMinRadius, _dropRailsMaxRadius);
  tl::Quat bearing = tl::Quat::AngleAxis(tl::Random::Range(0.0f, 360.0f), tl::Vec3::Up());
  tl::Vec3 direction = bearing * tl::Vec3::Forward();
  tl::Vec3 centre = segment.GetTransform().Position();
  tl::Vec3 at{centre.x + r * direction.x, 1, centre.z + r * direction.z};
  tl::Quat turn = tl::Quat::AngleAxis(tl::Random::Range(0.0f, 360.0f), tl::Vec3::Up());
  tl::Instantiate(_railsItem, at, turn);
}

std::vector<RailsItem*> Railroad::DroppedRails() const {
  std::vector<RailsItem*> out;
  for (const auto& item : _droppedRails)
    if (RailsItem* i = item.Get()) out.push_back(i);
  return out;
}

void Railroad::BuildRailsPart() {
  _totalBuiledParts += 1;
  OnRailsPartBuild.Invoke();
}

void Railroad::BuildRails() {
  if (_unbuildRails.empty()) return;
  // The finished segment is taken to be the front one, so segments must be completed in list
  // order. With starts at 0, 8 and 16, finishing the first sets the train's limit to 8.
  _unbuildRails.erase(_unbuildRails.begin());
  if (_unbuildRails.empty()) {
    SetTrainMaxDistance(_waypath ? _waypath->TotalDistance() : 0);
    OnAllRailsBuild.Invoke();
  } else {
    SetTrainMaxDistance(_unbuildRails.front().StartDistance);
  }
  OnRailsBuild.Invoke();
}

void Railroad::SetTrainMaxDistance(float distance) {
  if (IRailroadTrain* train = _train.Get()) train->SetMaxDistance(distance);
}

void Railroad::DropRailsItem(RailsItem& item) {
  _droppedRails.emplace_back(&item);
  OnDroppedRailsChange.Invoke();
}

void Railroad::TakeRailsItem(RailsItem& item) {
  std::erase_if(_droppedRails, [&item](const tl::Ref<RailsItem>& r) { return r == &item; });
  OnDroppedRailsChange.Invoke();
}

// A finished railway has no next gap: callers read an empty record as "nothing to build".
float Railroad::GetTrainBeginDistance() const {
  return _unbuildRails.empty() ? (_waypath ? _waypath->TotalDistance() : 0)
                               : _unbuildRails.front().StartDistance;
}

RailsInfo Railroad::GetNextRailsInfo() const {
  return _unbuildRails.empty() ? RailsInfo() : _unbuildRails.front();
}

void Railroad::BuildRailsFromSaveData(int count) {
  LogDroppedAndEnemyRails();
  for (int i = 0; i < count; ++i) {
    // Fetched anew each time, because BuildPart may finish the segment and so remove it from the
    // front of the list; a count beyond the last part ends the loop.
    Rails* next = GetNextRailsInfo().Rails.Get();
    if (!next) break;
    next->BuildPart();
    // Each restored part uses up a loose piece: from the ground with the ground share's chance, or
    // whenever the enemies' share is zero, otherwise from the enemies' share.
    if (tl::Random::Value() < _partRailsSpawnOnGround / 100.0f || _railsSpawnOnEnemies == 0) {
      std::erase_if(_droppedRails, [](const tl::Ref<RailsItem>& r) { return !r; });
      if (!_droppedRails.empty()) {
        if (RailsItem* item = _droppedRails.front().Get()) tl::Destroy(&item->GetObject());
        _droppedRails.erase(_droppedRails.begin());
      }
    } else {
      _railsSpawnOnEnemies -= 1;
    }
  }
  LogDroppedAndEnemyRails();
}

void Railroad::LogDroppedAndEnemyRails() const {
  tl::Log::Info("Total dropped rails {}", _droppedRails.size());
  tl::Log::Info("Total enemies rails {}", _railsSpawnOnEnemies);
}

}  // namespace game
