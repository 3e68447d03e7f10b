#pragma once
// Fades and gates a whole interface subtree. Alpha and interactable multiply down the
// hierarchy; a group that does not block raycasts lets presses through to what lies below.
#include "platform/core/Component.h"

namespace tl {

template <class T>
class Fields;
class SceneObject;

class CanvasGroup : public Component {
 public:
  static void Describe(Fields<CanvasGroup>& f);

  // The product of the alphas of the enabled groups on the object and above it.
  static float AlphaAt(const SceneObject& object);
  // False when an enabled group on the object or above it is not interactable.
  static bool InteractableAt(const SceneObject& object);

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace tl
