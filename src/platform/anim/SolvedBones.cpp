/*
 * Stores local rotations from before and after a solve, and puts the earlier ones back on bones
 * that still hold the later ones.
 */
#include "platform/anim/SolvedBones.h"

#include "platform/core/Transform.h"

namespace tl {
namespace {

void Capture(const std::vector<Transform*>& bones, std::vector<Quat>& out) {
  out.clear();
  for (const Transform* t : bones) out.push_back(t->LocalRotation());
}

}  // namespace

void SolvedBones::Undo(const std::vector<Transform*>& bones) const {
  // Before the first solve output_ is empty, so there is nothing to undo.
  if (output_.size() != bones.size()) return;
  for (size_t i = 0; i < bones.size(); ++i) {
    // An exact match means the bone still holds the solution; one posed anew differs and keeps its
    // new rotation.
    if (bones[i]->LocalRotation() == output_[i]) bones[i]->SetLocalRotation(input_[i]);
  }
}

void SolvedBones::RememberInput(const std::vector<Transform*>& bones) { Capture(bones, input_); }

void SolvedBones::RememberOutput(const std::vector<Transform*>& bones) { Capture(bones, output_); }

}  // namespace tl
