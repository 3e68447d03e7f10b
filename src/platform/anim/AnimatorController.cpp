/*
 * Turns the clips and layers of a controller into index tables and looks up its named parts.
 * Finish() has to run once clips and layers are filled in and before a player is built, because
 * players size their poses by bonePaths. The lookups are linear, return the first match and give
 * -1 when there is none.
 */
#include "platform/anim/AnimatorController.h"

namespace tl {
namespace {

// "Hips/Spine" covers itself and everything below it; "" covers the whole rig.
bool Covers(std::string_view maskPath, std::string_view bonePath) {
  if (maskPath.empty()) return true;
  if (bonePath.substr(0, maskPath.size()) != maskPath) return false;
  // The prefix must end at a path separator: "Hips/Spine" covers "Hips/Spine/Chest" but not
  // "Hips/Spine2".
  return bonePath.size() == maskPath.size() || bonePath[maskPath.size()] == '/';
}

template <class T>
int FindByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void AnimatorController::Finish() {
  bonePaths.clear();
  clipTrackBones.clear();
  for (const auto& clip : clips) {
    std::vector<int>& bones = clipTrackBones.emplace_back();
    for (const BoneTrack& track : clip->tracks) {
      int bone = FindBone(track.path);
      // Clips share bones by path: tracks {Hips, Hips/Spine} and then {Hips/Spine, Hips/Leg} give
      // the indices {0, 1} and {1, 2}.
      if (bone < 0) {
        bone = static_cast<int>(bonePaths.size());
        bonePaths.push_back(track.path);
      }
      bones.push_back(bone);
    }
  }
  for (LayerDef& layer : layers) {
    // Masks need the complete bone table, hence the second loop. Without mask paths the mask stays
    // empty, which stands for the whole rig.
    layer.mask.clear();
    if (!layer.maskPaths.empty()) {
      for (const std::string& bone : bonePaths) {
        bool covered = false;
        for (const std::string& path : layer.maskPaths) covered = covered || Covers(path, bone);
        layer.mask.push_back(covered ? 1 : 0);
      }
    }
    for (StateDef& state : layer.states) state.blend.Prepare();
  }
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  return FindByName(parameters, parameterName);
}

int AnimatorController::FindLayer(std::string_view layerName) const {
  return FindByName(layers, layerName);
}

int AnimatorController::FindState(int layer, std::string_view stateName) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  return FindByName(layers[static_cast<size_t>(layer)].states, stateName);
}

int AnimatorController::FindBone(std::string_view path) const {
  for (size_t i = 0; i < bonePaths.size(); ++i) {
    if (bonePaths[i] == path) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tl
