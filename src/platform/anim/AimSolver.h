#pragma once
// Turns a chain of bones (spine, chest, weapon...) so that the aimed transform's axis points at
// the target. Solves late in every frame unless autoUpdate is off, in which case the game calls
// Solve() itself (after it moved the target).
#include <vector>

#include "platform/anim/SolvedBones.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tl {

template <class T>
class Fields;
class SceneObject;
class Transform;

class AimSolver : public Behaviour {
 public:
  static void Describe(Fields<AimSolver>& fields);

  void LateInFrame() override;
  void Solve();
  // Where it aims: the target object's position, else targetPosition.
  Vec3 TargetPosition() const;

  // Designer values.
  std::vector<Ref<SceneObject>> bones;  // parent first
  std::vector<float> boneWeights;       // per bone; missing ones count 1
  Ref<SceneObject> aimed;               // carried by the chain; the last bone when empty
  Ref<SceneObject> target;
  Vec3 targetPosition{};
  Vec3 axis = Vec3::Forward();  // the aimed transform's local axis that points
  float weight = 1;
  int iterations = 4;
  bool autoUpdate = true;

 private:
  std::vector<Transform*> Chain() const;

  SolvedBones solved_;
};

}  // namespace tl
