/*
 * Copies the state of the live railway into plain records and writes them as JSON. Add registers a
 * callback that runs Of for each write, so nothing is cached between snapshots. Of gathers from
 * the railroad, the registry of pieces, the hero's inventory and the station; if one of the last
 * two is absent, its members keep their defaults. The Describe functions give the member names
 * used in the text.
 */
#include "railroad/RailwaySnapshot.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/RecordJson.h"
#include "platform/data/SnapshotSections.h"
#include "railroad/HeroInventory.h"
#include "railroad/Railroad.h"
#include "railroad/Rails.h"
#include "railroad/RailsDropPoint.h"
#include "railroad/RailsItem.h"

namespace game {

void RailsSegmentSnapshot::Describe(tl::Fields<RailsSegmentSnapshot>& f) {
  f.Field("startDistance", &RailsSegmentSnapshot::startDistance)
      .Field("length", &RailsSegmentSnapshot::length)
      .Field("partsBuilt", &RailsSegmentSnapshot::partsBuilt)
      .Field("partsNeeded", &RailsSegmentSnapshot::partsNeeded)
      .Field("activeAtStart", &RailsSegmentSnapshot::activeAtStart);
}

void DropPointSnapshot::Describe(tl::Fields<DropPointSnapshot>& f) {
  f.Field("visible", &DropPointSnapshot::visible)
      .Field("position", &DropPointSnapshot::position)
      .Field("text", &DropPointSnapshot::text);
}

void RailwaySnapshot::Describe(tl::Fields<RailwaySnapshot>& f) {
  f.Field("segments", &RailwaySnapshot::segments)
      .Field("nextGap", &RailwaySnapshot::nextGap)
      .Field("railsBuilt", &RailwaySnapshot::railsBuilt)
      .Field("railsNeeded", &RailwaySnapshot::railsNeeded)
      .Field("droppedItems", &RailwaySnapshot::droppedItems)
      .Field("groundItems", &RailwaySnapshot::groundItems)
      .Field("stackCount", &RailwaySnapshot::stackCount)
      .Field("stackFreeSpace", &RailwaySnapshot::stackFreeSpace)
      .Field("dropPoint", &RailwaySnapshot::dropPoint);
}

RailwaySnapshot RailwaySnapshot::Of(const Railroad& railroad) {
  RailwaySnapshot s;
  Rails* next = railroad.GetNextRailsInfo().Rails.Get();
  for (const RailsInfo& info : railroad.AllRails()) {
    Rails* rails = info.Rails.Get();
    if (!rails) continue;
    // Taken before the push, so it is the slot this segment is about to fill. Skipped null entries
    // do not count: if the first entry is null and the second is next, nextGap is 0. With no next
    // segment nothing matches and it stays -1.
    if (rails == next) s.nextGap = static_cast<int>(s.segments.size());
    bool active = rails->Active();
    // The values follow the member order of RailsSegmentSnapshot, so reordering that struct means
    // reordering these. An active segment counts as fully built whatever ActiveParts says: with 8
    // parts it reports 8 of 8.
    s.segments.push_back({info.StartDistance, rails->Length(),
                          active ? rails->PartsCount() : rails->ActiveParts(), rails->PartsCount(),
                          active});
  }
  s.railsBuilt = railroad.TotalBuildedParts();
  s.railsNeeded = railroad.TotalNeedBuildParts();
  // This is the railroad's own list, while groundItems below is found by phase among all pieces; a
  // piece that landed after a throw may be in both.
  for (RailsItem* item : railroad.DroppedRails()) s.droppedItems.push_back(item->Position());
  // A piece waiting to be destroyed is still in the registry, so it is left out by hand.
  for (RailsItem* item : RailsItem::All())
    if (item->CurrentPhase() == RailsItem::Phase::Free && !item->GetObject().IsDestroyPending())
      s.groundItems.push_back(item->Position());
  if (HeroInventory* inventory = HeroInventory::Instance.Get()) {
    s.stackCount = inventory->Count();
    s.stackFreeSpace = inventory->FreeSpace();
  }
  if (RailsDropPoint* point = RailsDropPoint::Instance.Get()) {
    s.dropPoint = {point->GetObject().ActiveInHierarchy(), point->GetTransform().Position(),
                   point->CountText()};
  }
  return s;
}

tl::Connection RailwaySnapshot::Add(const Railroad& railroad) {
  // Held as a Ref and tested at each write, so the section reads "null" once the railroad is gone.
  tl::Ref<const Railroad> ref = &railroad;
  return tl::SnapshotSections::Add(
      "railway", [ref] { return ref ? tl::RecordJson::Write(Of(*ref)) : std::string("null"); });
}

// The two records that RailwaySnapshot contains are registered ahead of it.
void RegisterRailwaySnapshotTypes() {
  tl::Types::Record<RailsSegmentSnapshot>("RailsSegmentSnapshot");
  tl::Types::Record<DropPointSnapshot>("DropPointSnapshot");
  tl::Types::Record<RailwaySnapshot>("RailwaySnapshot");
}

}  // namespace game
