/*
 * Runs a chain of scene bones through AimChain and writes the resulting rotations back to their
 * transforms. Each solve first has solved_ undo the chain and remember its input, then reads the
 * poses, and lets solved_ remember the output once the rotations are written, so these steps must
 * keep their order.
 */
#include "platform/anim/AimSolver.h"

#include "platform/anim/AimChain.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace tl {

void AimSolver::Describe(Fields<AimSolver>& fields) {
  fields.Field("bones", &AimSolver::bones)
      .Field("boneWeights", &AimSolver::boneWeights)
      .Field("aimed", &AimSolver::aimed)
      .Field("target", &AimSolver::target)
      .Field("targetPosition", &AimSolver::targetPosition)
      .Field("axis", &AimSolver::axis)
      .Field("weight", &AimSolver::weight)
      .Field("iterations", &AimSolver::iterations)
      .Field("autoUpdate", &AimSolver::autoUpdate);
}

void AimSolver::LateInFrame() {
  if (autoUpdate) Solve();
}

Vec3 AimSolver::TargetPosition() const {
  const SceneObject* t = target.Get();
  return t ? t->GetTransform().Position() : targetPosition;
}

std::vector<Transform*> AimSolver::Chain() const {
  std::vector<Transform*> chain;
  for (const Ref<SceneObject>& b : bones) {
    if (SceneObject* o = b.Get()) chain.push_back(&o->GetTransform());
  }
  return chain;
}

void AimSolver::Solve() {
  std::vector<Transform*> chain = Chain();
  const SceneObject* aimedObject = aimed.Get();
  // A set `aimed` that yields no object stops the solve; only an unset one falls back to the last
  // bone.
  if (chain.empty() || (aimed && !aimedObject)) return;
  solved_.Undo(chain);
  solved_.RememberInput(chain);
  const Transform& aimedTransform = aimedObject ? aimedObject->GetTransform() : *chain.back();
  std::vector<WorldPose> poses;
  std::vector<float> weights;
  for (size_t i = 0; i < chain.size(); ++i) {
    poses.push_back({chain[i]->Position(), chain[i]->Rotation()});
    // Filling in 1 keeps both spans the same size; AimChain::Solve turns nothing when they differ.
    weights.push_back(i < boneWeights.size() ? boneWeights[i] : 1.0f);
  }
  WorldPose aimedPose{aimedTransform.Position(), aimedTransform.Rotation()};
  AimChain::Solve(
      poses, weights, aimedPose,
      {.target = TargetPosition(), .weight = weight, .axis = axis, .iterations = iterations});
  // Parent first, because turning a parent carries its children along before their own rotations
  // are set.
  for (size_t i = 0; i < chain.size(); ++i) chain[i]->SetRotation(poses[i].rotation);
  solved_.RememberOutput(chain);
}

}  // namespace tl
