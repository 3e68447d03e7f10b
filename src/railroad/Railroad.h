#pragma once
// The railway of a level: its segments ordered along one path, the unbuilt ones in build
// order, the rail pieces scattered at level start and those enemies dropped, the count of built
// parts. Each completed segment lets the train roll on to the next gap.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "railroad/RailsInfo.h"

namespace tl {
template <class T>
class Fields;
}

namespace game {

class IRailroadTrain;
class RailsItem;
class Waypath;

class Railroad : public tl::Behaviour {
 public:
  static inline tl::Ref<Railroad> Instance;

  static void Describe(tl::Fields<Railroad>& f);

  Waypath* GetWaypath() const { return _waypath.Get(); }
  const tl::TemplateOf<RailsItem>& RailsItemPrefab() const { return _railsItem; }
  std::vector<RailsItem*> DroppedRails() const;
  int TotalBuildedParts() const { return _totalBuiledParts; }
  int TotalNeedBuildParts() const { return _totalNeedBuildParts; }
  int RailsSpawnOnEnemies() const { return _railsSpawnOnEnemies; }
  const std::vector<RailsInfo>& UnbuildRails() const { return _unbuildRails; }
  // Every segment, built or not, in path order.
  const std::vector<RailsInfo>& AllRails() const { return _allRails; }

  void BuildRailsPart();
  void BuildRails();
  void DropRailsItem(RailsItem& item);
  void TakeRailsItem(RailsItem& item);
  float GetTrainBeginDistance() const;
  RailsInfo GetNextRailsInfo() const;
  void BuildRailsFromSaveData(int count);

  void OnCreate() override;
  void WhenDestroyed() override;

  tl::Event<> OnDroppedRailsChange;
  tl::Event<> OnRailsPartBuild;
  tl::Event<> OnRailsBuild;
  tl::Event<> OnAllRailsBuild;

 private:
  tl::Connection _snapshot;
  tl::Connection _railsActivated;
  void CollectAndSortRails();
  void SpawnRailsItems();
  void PlaceGroundItem(const Rails& segment);
  void SetTrainMaxDistance(float distance);
  void AddSegment(Rails& segment, float startDistance);
  void LogDroppedAndEnemyRails() const;

  tl::Ref<Waypath> _waypath;
  tl::Ref<IRailroadTrain> _train;
  tl::TemplateOf<RailsItem> _railsItem;
  int _partRailsSpawnOnGround = 70;
  int _addExtraRailsPercent = 20;
  float _dropRailsMinRadius = 10;
  float _dropRailsMaxRadius = 30;
  std::vector<RailsInfo> _unbuildRails;
  std::vector<RailsInfo> _allRails;
  std::vector<tl::Ref<RailsItem>> _droppedRails;
  int _railsSpawnOnGround = 0;
  int _totalBuiledParts = 0;
  int _totalNeedBuildParts = 0;
  float _averagePartsInRails = 0;
  int _railsSpawnOnEnemies = 0;
};

}  // namespace game
