/*
 * Registers the merge screen's classes under type names in a single call: ten components and one
 * record.
 */
#include "merge/Register.h"

#include "merge/CarLevel.h"
#include "merge/CarsMergeManager.h"
#include "merge/Item.h"
#include "merge/MergePanel.h"
#include "merge/MetaSnapshot.h"
#include "merge/NewCarPopup.h"
#include "merge/PerkPanel.h"
#include "merge/PerksWidget.h"
#include "merge/Platform.h"
#include "merge/ProgressBar.h"
#include "merge/Tutorial.h"
#include "platform/data/Types.h"

namespace game {

void RegisterMergeTypes() {
  using tl::Types;
  // The names are plain strings, so renaming a class doesn't change them. CarsMergeManager has no
  // "CarsMerge." prefix, matching its place directly in the game namespace.
  Types::Component<CarsMerge::CarLevel>("CarsMerge.CarLevel");
  Types::Component<CarsMerge::Item>("CarsMerge.Item");
  Types::Component<CarsMerge::Platform>("CarsMerge.Platform");
  Types::Component<CarsMergeManager>("CarsMergeManager");
  Types::Component<CarsMerge::PerkPanel>("CarsMerge.PerkPanel");
  Types::Component<CarsMerge::PerksWidget>("CarsMerge.PerksWidget");
  Types::Component<CarsMerge::ProgressBar>("CarsMerge.ProgressBar");
  Types::Component<CarsMerge::NewCarPopup>("CarsMerge.NewCarPopup");
  Types::Component<CarsMerge::MergePanel>("CarsMerge.MergePanel");
  Types::Component<CarsMerge::Tutorial>("CarsMerge.Tutorial");
  // A plain struct with no behaviour of its own, hence a record and not a component.
  Types::Record<MetaSnapshot>("MetaSnapshot");
}

}  // namespace game
