#pragma once
// The train upgrade: each purchase raises the stored level of the next train item of its list,
// in a cycle, shows that item's preview and announces OnUpgrade, on which wagons that unlock
// check themselves again.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TemplateRef.h"
#include "platform/math/Vec.h"
#include "upgrades/TrainUpgradeableItem.h"
#include "upgrades/UpgradeManager.h"

namespace game {

class TrainUpgradeManager : public UpgradeManager {
 public:
  // The item is a template, the one the train nests: the menu has no train to point at, and
  // its level lives in the preference store either way.
  struct UpgradeGroup {
    static void Describe(tl::Fields<UpgradeGroup>& f);
    tl::TemplateOf<TrainUpgradeableItem> Item;
    tl::TemplateRef PreviewPrefab;
    float Scale = 1;
    tl::Vec3 Offset;
  };

  static inline tl::Ref<TrainUpgradeManager> Instance;
  // After every train upgrade; outlives scene loads.
  static inline tl::Event<> OnUpgrade;

  static void Describe(tl::Fields<TrainUpgradeManager>& f);

  void OnCreate() override;
  void Upgrade() override;

  // The group the next purchase raises; null with an empty list.
  const UpgradeGroup* NextGroup() const;

 protected:
  std::string _idSaveKey() const override { return "TrainManagerUpgradeLevel"; }

 private:
  static constexpr float kPreviewAngle = 30;

  std::vector<UpgradeGroup> _upgradeGroups;
};

}  // namespace game
