/*
 * Makes the navigation enums, the bake settings and the three navigation components known to the
 * data layer under fixed names.
 */
#include "platform/nav/NavigationTypes.h"

#include "platform/data/Types.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavStatic.h"

namespace tl {

void RegisterNavigationTypes() {
  // Each string is the registered name of the value beside it. It does not follow the C++
  // identifier, so renaming an enumerator alone leaves the registered name as it was.
  Types::Enum<NavAvoidance>("NavAvoidance", {{"None", NavAvoidance::None},
                                             {"Low", NavAvoidance::Low},
                                             {"Medium", NavAvoidance::Medium},
                                             {"Good", NavAvoidance::Good},
                                             {"High", NavAvoidance::High}});
  Types::Enum<NavSurface>("NavSurface",
                          {{"Ground", NavSurface::Ground}, {"Obstacle", NavSurface::Obstacle}});
  Types::Enum<NavPartition>("NavPartition", {{"Watershed", NavPartition::Watershed},
                                             {"Monotone", NavPartition::Monotone},
                                             {"Layers", NavPartition::Layers}});
  // The settings are a value handed to bakes, not a component, hence a record.
  Types::Record<NavMeshSettings>("NavMeshSettings");
  Types::Component<NavMeshSurface>("NavMeshSurface");
  Types::Component<NavStatic>("NavStatic");
  Types::Component<NavAgent>("NavAgent");
}

}  // namespace tl
