/*
 * Combines the groups on an object and its ancestors by climbing the parents at each query;
 * nothing is cached, so a changed field counts from the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeInfo.h"

namespace tl {

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
  // Starts at 1, the result without groups; two nested groups at 0.5 give 0.25.
  float a = 1;
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled()) a *= g->alpha;
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->interactable) return false;
  return true;
}

}  // namespace tl
