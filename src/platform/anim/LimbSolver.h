#pragma once
// Bends a two-bone limb (upper arm, forearm, hand) so that the hand reaches a goal position and
// rotation. Solves late in every frame unless autoUpdate is off, in which case the game sets the
// goal and calls Solve() itself.
#include "platform/anim/SolvedBones.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tl {

template <class T>
class Fields;
class SceneObject;

class LimbSolver : public Behaviour {
 public:
  static void Describe(Fields<LimbSolver>& fields);

  void LateInFrame() override;
  void Solve();
  void SetGoal(Vec3 position, Quat rotation) {
    goalPosition = position;
    goalRotation = rotation;
  }

  // Designer values.
  Ref<SceneObject> upper;
  Ref<SceneObject> middle;
  Ref<SceneObject> end;
  Ref<SceneObject> goal;  // when set, the goal follows this object
  Vec3 goalPosition{};
  Quat goalRotation{};
  float weight = 1;
  float rotationWeight = 1;
  Ref<SceneObject> bendGoal;  // the middle joint bends towards it; else the current bend stays
  bool autoUpdate = true;

 private:
  SolvedBones solved_;
};

}  // namespace tl
