/*
 * Reads the world poses of three scene objects, has TwoBoneLimb bend them towards the goal, and
 * writes back only the rotations. The solved_ member brackets each solve: the last result is
 * undone first, the input recorded next and the output recorded at the end, so a bone nothing else
 * has turned starts again from its unsolved pose.
 */
#include "platform/anim/LimbSolver.h"

#include <vector>

#include "platform/anim/TwoBoneLimb.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Types.h"

namespace tl {

void LimbSolver::Describe(Fields<LimbSolver>& fields) {
  fields.Field("upper", &LimbSolver::upper)
      .Field("middle", &LimbSolver::middle)
      .Field("end", &LimbSolver::end)
      .Field("goal", &LimbSolver::goal)
      .Field("goalPosition", &LimbSolver::goalPosition)
      .Field("goalRotation", &LimbSolver::goalRotation)
      .Field("weight", &LimbSolver::weight)
      .Field("rotationWeight", &LimbSolver::rotationWeight)
      .Field("bendGoal", &LimbSolver::bendGoal)
      .Field("autoUpdate", &LimbSolver::autoUpdate);
}

void LimbSolver::LateInFrame() {
  if (autoUpdate) Solve();
}

void LimbSolver::Solve() {
  SceneObject *a = upper.Get(), *b = middle.Get(), *c = end.Get();
  if (!a || !b || !c) return;
  std::vector<Transform*> bones = {&a->GetTransform(), &b->GetTransform(), &c->GetTransform()};
  // Undo has to come before RememberInput. The other way round, last frame's solution would be
  // stored as the input and the bend would pile up.
  solved_.Undo(bones);
  solved_.RememberInput(bones);
  if (const SceneObject* g = goal.Get()) {
    SetGoal(g->GetTransform().Position(), g->GetTransform().Rotation());
  }
  LimbGoal limb{.position = goalPosition,
                .rotation = goalRotation,
                .weight = weight,
                .rotationWeight = rotationWeight};
  if (const SceneObject* hint = bendGoal.Get()) limb.bendHint = hint->GetTransform().Position();
  WorldPose poses[3];
  for (int i = 0; i < 3; ++i) poses[i] = {bones[i]->Position(), bones[i]->Rotation()};
  TwoBoneLimb::Solve(poses[0], poses[1], poses[2], limb);
  // Goes from upper to end, so that with bones parented in that order a parent's turn is in place
  // before its child's world rotation is set.
  for (int i = 0; i < 3; ++i) bones[i]->SetRotation(poses[i].rotation);
  solved_.RememberOutput(bones);
}

}  // namespace tl
