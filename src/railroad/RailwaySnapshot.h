#pragma once
// The "railway" section of the automation snapshot: the segments and their build state, the
// next gap, the pieces lying about, the hero's stack and the drop point.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/data/Types.h"
#include "platform/math/Vec.h"

namespace game {

class Railroad;

struct RailsSegmentSnapshot {
  static void Describe(tl::Fields<RailsSegmentSnapshot>& f);
  float startDistance = 0;
  float length = 0;
  int partsBuilt = 0;
  int partsNeeded = 0;
  bool activeAtStart = false;
};

struct DropPointSnapshot {
  static void Describe(tl::Fields<DropPointSnapshot>& f);
  bool visible = false;
  tl::Vec3 position;
  std::string text;
};

struct RailwaySnapshot {
  static void Describe(tl::Fields<RailwaySnapshot>& f);
  // The section lives while the connection does.
  [[nodiscard]] static tl::Connection Add(const Railroad& railroad);
  static RailwaySnapshot Of(const Railroad& railroad);

  std::vector<RailsSegmentSnapshot> segments;
  // Index into segments of the next segment to build; -1 once the railway is complete.
  int nextGap = -1;
  int railsBuilt = 0;
  int railsNeeded = 0;
  std::vector<tl::Vec3> droppedItems;
  std::vector<tl::Vec3> groundItems;
  int stackCount = 0;
  int stackFreeSpace = 0;
  DropPointSnapshot dropPoint;
};

void RegisterRailwaySnapshotTypes();

}  // namespace game
