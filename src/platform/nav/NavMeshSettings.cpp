/*
 * Registers each bake setting under a name with the type-info system, so code that knows only the
 * field list can reach it.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/data/TypeInfo.h"

namespace tl {

void NavMeshSettings::Describe(Fields<NavMeshSettings>& f) {
  using S = NavMeshSettings;
  // A setting added to the struct needs its own entry here too, whereas the defaulted operator==
  // takes it in without further work.
  f.Field("agentRadius", &S::agentRadius)
      .Field("agentHeight", &S::agentHeight)
      .Field("agentMaxClimb", &S::agentMaxClimb)
      .Field("agentMaxSlope", &S::agentMaxSlope)
      .Field("cellSize", &S::cellSize)
      .Field("cellHeight", &S::cellHeight)
      .Field("tileSize", &S::tileSize)
      .Field("partition", &S::partition)
      .Field("regionMinSize", &S::regionMinSize)
      .Field("regionMergeSize", &S::regionMergeSize)
      .Field("edgeMaxLength", &S::edgeMaxLength)
      .Field("edgeMaxError", &S::edgeMaxError)
      .Field("vertsPerPoly", &S::vertsPerPoly)
      .Field("detailSampleDistance", &S::detailSampleDistance)
      .Field("detailSampleMaxError", &S::detailSampleMaxError);
}

}  // namespace tl
